/*
 * Turns an engine configuration into a process exit code. runGame first looks for the one-shot
 * jobs, moving progress or importing a level; each builds its own headless engine, works on that
 * engine's store and returns without loading a scene. Otherwise it builds one shared engine, lets
 * prepareGame register components and scene sources, attaches an input script if one is named,
 * loads the start scene and hands two callbacks to the main loop. That order matters, because a
 * scene can only be built once its source and its component types are known. The reset functions
 * stand apart from this path and put process-wide statics back for callers that play several
 * levels.
 */
#include "game/game_app.h"

#include <memory>

#include "engine/core/type_registry.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/register_engine_components.h"
#include "game/actors/bird.h"
#include "game/actors/bird_animations.h"
#include "game/actors/block_debris.h"
#include "game/actors/box_destroy.h"
#include "game/actors/box_fall.h"
#include "game/actors/break_brick.h"
#include "game/actors/brick.h"
#include "game/actors/brick_break.h"
#include "game/actors/destroyer.h"
#include "game/actors/explode_on_click.h"
#include "game/actors/on_collision.h"
#include "game/actors/pig.h"
#include "game/actors/play_area_edge.h"
#include "game/actors/shatter_glint.h"
#include "game/actors/sling_slack.h"
#include "game/actors/slingshot.h"
#include "game/core/bottle_goal.h"
#include "game/core/comfort_settings_loader.h"
#include "game/core/game_manager.h"
#include "game/core/game_play_controller.h"
#include "game/core/game_play_controller_tut.h"
#include "game/core/game_script.h"
#include "game/core/global.h"
#include "game/core/go_to_main_menu.h"
#include "game/core/left_handed_layout.h"
#include "game/core/level_buildup.h"
#include "game/core/level_scene_source.h"
#include "game/core/menuctrl.h"
#include "game/core/pop_up_manager.h"
#include "game/core/progress_file.h"
#include "game/core/shot_replay.h"
#include "game/core/skip_lvl_click.h"
#include "game/core/tutorial_animation.h"
#include "game/menus/audio_manager.h"
#include "game/menus/bg_sound_script.h"
#include "game/menus/comfort_panel.h"
#include "game/menus/level_menu_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/scene_loader.h"
#include "game/menus/scroll_snap_rect.h"
#include "game/menus/share_and_rate.h"
#include "game/menus/sounds_handler.h"
#include "game/menus/ui_base.h"
#include "game/scenery/ad_camera.h"
#include "game/scenery/back_and_forth_movers.h"
#include "game/scenery/camera_follow.h"
#include "game/scenery/camera_move.h"
#include "game/scenery/count_down.h"
#include "game/scenery/count_down_splash.h"
#include "game/scenery/curved_text.h"
#include "game/scenery/fadein.h"
#include "game/scenery/fadeout.h"
#include "game/scenery/fadeoutsplash.h"
#include "game/scenery/ground_dust.h"
#include "game/scenery/hint_active.h"
#include "game/scenery/loop_movers.h"
#include "game/scenery/move_to_right.h"
#include "game/scenery/no_zoom_move.h"
#include "game/scenery/opening_pan.h"
#include "game/scenery/parallax_scroll.h"
#include "game/scenery/radial_progress.h"
#include "game/scenery/render_text.h"
#include "game/scenery/reset.h"
#include "game/scenery/rotate.h"
#include "game/scenery/simple_touch_pad.h"
#include "game/scenery/swingscript.h"
#include "game/scenery/water_splash.h"
#include "game/scenery/water_surface.h"
#include "game/scenery/zoom_in_out.h"
#include "game/services/achievements_leaderboard.h"
#include "game/services/ad_launch.h"
#include "game/services/ad_script.h"
#include "game/services/ad_script_enter.h"
#include "game/services/ads_manager.h"
#include "game/services/call_ads.h"
#include "game/services/implementation.h"
#include "game/services/ad_script_exit.h"
#include "game/services/services_host.h"
#include "game/text/how_to_play.h"
#include "game/text/localizatio_watch_to_continue.h"
#include "game/text/text_localization.h"
#include "game/workshop/level_workshop.h"
#include "game/workshop/my_levels.h"
#include "game/workshop/open_workshop.h"
#include "game/workshop/shared_level.h"
#include "game/workshop/workshop_scene_source.h"
#include "platform/main_loop.h"

namespace pelloran {

// Engine types go in first, then the game's own, one line each. Nothing here discovers types by
// itself, so a new component that a scene file names needs both its include above and a line in
// this list.
void registerGameComponents() {
  registerEngineComponents();
  TypeRegistry::ensure<GameManager>();
  TypeRegistry::ensure<PopUpManager>();
  TypeRegistry::ensure<GamePlayController>();
  TypeRegistry::ensure<GamePlayControllerTut>();
  TypeRegistry::ensure<TutorialAnimation>();
  TypeRegistry::ensure<BottleGoal>();
  TypeRegistry::ensure<OpeningPan>();
  TypeRegistry::ensure<GameScript>();
  TypeRegistry::ensure<GoToMainMenu>();
  TypeRegistry::ensure<LevelBuildup>();
  TypeRegistry::ensure<menuctrl>();
  TypeRegistry::ensure<SkipLvlClick>();
  TypeRegistry::ensure<ShotReplay>();
  TypeRegistry::ensure<Bird>();
  TypeRegistry::ensure<BirdAnimations>();
  TypeRegistry::ensure<SlingShot>();
  TypeRegistry::ensure<SlingSlack>();
  TypeRegistry::ensure<Pig>();
  TypeRegistry::ensure<Brick>();
  TypeRegistry::ensure<BlockDebris>();
  TypeRegistry::ensure<BreakBrick>();
  TypeRegistry::ensure<BoxDestroy>();
  TypeRegistry::ensure<boxFall>();
  TypeRegistry::ensure<Destroyer>();
  TypeRegistry::ensure<PlayAreaEdge>();
  TypeRegistry::ensure<ShatterGlint>();
  TypeRegistry::ensure<GroundDust>();
  TypeRegistry::ensure<WaterSurface>();
  TypeRegistry::ensure<WaterSplash>();
  TypeRegistry::ensure<OnCollision>();
  TypeRegistry::ensure<ExplodeOnClick>();
  TypeRegistry::ensure<BrickBreak>();
  TypeRegistry::ensure<AdScript>();
  TypeRegistry::ensure<ServicesHost>();
  TypeRegistry::ensure<AdLaunch>();
  TypeRegistry::ensure<CallAds>();
  TypeRegistry::ensure<AdScriptEnter>();
  TypeRegistry::ensure<AdsManager>();
  TypeRegistry::ensure<Implementation>();
  TypeRegistry::ensure<AchievementsLeaderboard>();
  TypeRegistry::ensure<AudioManager>();
  TypeRegistry::ensure<BGSoundScript>();
  TypeRegistry::ensure<SoundsHandler>();
  TypeRegistry::ensure<ScrollSnapRect>();
  TypeRegistry::ensure<LevelMenuController>();
  TypeRegistry::ensure<SceneLoader>();
  TypeRegistry::ensure<UIBase>();
  TypeRegistry::ensure<MainMenuController>();
  TypeRegistry::ensure<ComfortPanel>();
  TypeRegistry::ensure<ComfortSettingsLoader>();
  TypeRegistry::ensure<LeftHandedLayout>();
  TypeRegistry::ensure<AdScriptExit>();
  TypeRegistry::ensure<ShareAndRate>();
  TypeRegistry::ensure<AdCamera>();
  TypeRegistry::ensure<CameraFollow>();
  TypeRegistry::ensure<CameraMove>();
  TypeRegistry::ensure<NoZoomMove>();
  TypeRegistry::ensure<Reset>();
  TypeRegistry::ensure<SimpleTouchPad>();
  TypeRegistry::ensure<ZoomInOut>();
  TypeRegistry::ensure<MoveLeftandRight>();
  TypeRegistry::ensure<MoveUpandDown>();
  TypeRegistry::ensure<MovePlanks11>();
  TypeRegistry::ensure<cBigMove>();
  TypeRegistry::ensure<cSmall1Move>();
  TypeRegistry::ensure<moveClouds>();
  TypeRegistry::ensure<cSmallMove>();
  TypeRegistry::ensure<moveClouds1>();
  TypeRegistry::ensure<moveToRight>();
  TypeRegistry::ensure<Rotate>();
  TypeRegistry::ensure<Rotate2>();
  TypeRegistry::ensure<swingscript>();
  TypeRegistry::ensure<ParallaxScroll>();
  TypeRegistry::ensure<RenderText>();
  TypeRegistry::ensure<Fadein>();
  TypeRegistry::ensure<Fadeout>();
  TypeRegistry::ensure<Fadeoutsplash>();
  TypeRegistry::ensure<CountDown>();
  TypeRegistry::ensure<CountDownSplash>();
  TypeRegistry::ensure<RadialProgress>();
  TypeRegistry::ensure<HintActive>();
  TypeRegistry::ensure<CurvedText>();
  TypeRegistry::ensure<TextLocalization>();
  TypeRegistry::ensure<LocalizatioWatchToContinue>();
  TypeRegistry::ensure<HowToPlay>();
  TypeRegistry::ensure<LevelWorkshop>();
  TypeRegistry::ensure<OpenWorkshop>();
}

void prepareGame(Engine& engine) {
  // Types are registered before any scene source is attached, so no scene can be requested from a
  // source while its components are still unknown.
  registerGameComponents();
  // First, so that a level played from the workshop comes back to it.
  engine.addSceneSource(workshopSceneSource());
  // The content folder is taken from the engine's own configuration, so the engine has to be
  // constructed with its final settings before prepareGame is called.
  engine.addSceneSource(levelSceneSource(engine.config().contentDir));
}

// The wider of the two resets: it runs the level-play reset and then clears the workshop's session
// too. A new static that a level's play touches belongs in resetLevelPlayStatics; one that must
// survive a test play inside the workshop belongs only here.
void resetGameStatics() {
  resetLevelPlayStatics();
  LevelWorkshop::resetStatics();
}

void resetLevelPlayStatics() { Global::resetToStartValues(); }


namespace {

/// --export-progress / --import-progress: the store alone, no window; 0 when done.
int moveProgress(const EngineConfig& config) {
  // The caller's settings are const, so a copy is switched to headless, whatever the command line
  // asked for. All other settings carry over unchanged.
  EngineConfig quiet = config;
  quiet.headless = true;
  Engine engine(quiet);
  std::string error;
  // Export wins when both names are set: with an export file "a" and an import file "b", "a" is
  // written and "b" is not read. runGame calls this only when at least one name is non-empty, so
  // the import branch has a name to work with.
  const bool done = config.exportProgressFile.empty()
                        ? importProgressFile(config.importProgressFile, engine.store(), error)
                        : exportProgressFile(config.exportProgressFile, engine.store(), error);
  if (!done) engine.log().line("ERROR: progress: " + error);
  return done ? 0 : 1;
}

/// --import-level: a shared level's file checked and added to my levels, open; 0 when done.
int importLevel(const EngineConfig& config) {
  EngineConfig quiet = config;
  quiet.headless = true;
  Engine engine(quiet);
  std::string error;
  // An empty result means the file could not be used, and `error` then holds the reason for the
  // log. Returning at that point leaves the stored list of levels unread and unchanged.
  const std::optional<SharedLevel> shared = readSharedLevelFile(config.importLevelFile, error);
  if (!shared) {
    engine.log().line("ERROR: level: " + config.importLevelFile + ": " + error);
    return 1;
  }
  std::string dropped;
  MyLevels mine = MyLevels::read(engine.store(), dropped);
  // The add is refused when the list already holds kMostLevels entries. The early return then
  // skips the write further down, which is the step that puts the enlarged list into the store, so
  // a refused import leaves the stored levels as they were.
  if (!mine.add(shared->level)) {
    engine.log().line("ERROR: level: " + config.importLevelFile + ": my levels are full (" +
                      std::to_string(MyLevels::kMostLevels) + "): delete one in the workshop first");
    return 1;
  }
  mine.write(engine.store());
  return 0;
}

}  // namespace

// Exit codes: the one-shot jobs give 0 or 1, an input script that cannot be loaded gives 2, a
// start scene that cannot be loaded gives 1, and otherwise the result of runMainLoop is passed on.
int runGame(const EngineConfig& config) {
  // Progress jobs are tested first, so if a progress file and a level file are both given, only
  // the progress is moved and the level import is not reached.
  if (!config.exportProgressFile.empty() || !config.importProgressFile.empty()) return moveProgress(config);
  if (!config.importLevelFile.empty()) return importLevel(config);
  // Shared with the frame loop, which a browser runs after this returns.
  auto engine = std::make_shared<Engine>(config);
  // Has to come before loadSceneNow below, which relies on the sources and component types set up
  // here.
  prepareGame(*engine);
  // The script is loaded ahead of the scene, so a bad input file ends the run before any scene is
  // loaded. On success it is moved into the engine, and the local `script` must not be used
  // afterwards.
  if (!config.inputFile.empty()) {
    std::string error;
    auto script = InputScript::load(config.inputFile, error);
    if (!script) {
      engine->log().line("ERROR: input: " + error);
      return 2;
    }
    engine->playInput(std::move(script));
  }
  // An empty startScene falls back to kFirstScene. A given name is not checked here; if it cannot
  // be loaded, the next line ends the run with 1.
  const std::string scene = config.startScene.empty() ? kFirstScene : config.startScene;
  if (!engine->loadSceneNow(scene)) return 1;
  engine->startRunning();
  // Decided once for the whole run. When the platform's main loop already paces frames this is
  // false, so runLoopFrame is told not to pace them a second time.
  const bool paceHere = !mainLoopPacesFrames();
  // Both callbacks capture the shared pointer by value, so each holds the engine alive after this
  // function's own pointer is gone. Capturing by reference would leave them dangling wherever the
  // loop outlives this call. The first runs a frame, the second ends the run and supplies its
  // result.
  return runMainLoop([engine, paceHere] { return engine->runLoopFrame(paceHere); },
                     [engine] { return engine->finishRunning(); });
}

}  // namespace pelloran
