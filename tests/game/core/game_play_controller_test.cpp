// The in-level button bar and pause panel, played on the real level scenes.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/ui_button.h"
#include "game/core/game_play_controller.h"
#include "game/menus/audio_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "tests/game/services/filling_services.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

/// Long enough for every ad network of the default settings to have loaded.
constexpr float kAllAdsLoadedSeconds = 2.5f;

class GamePlayControllerTest : public InLevelTest {
 protected:
  // Looked up afresh on each call, because loading a level replaces the controller of the one
  // before.
  GamePlayController& controls() { return *engine->findObjectOfType<GamePlayController>(); }
  bool soundIconShown() { return controls().sound->activeSelf(); }
  bool muteIconShown() { return controls().mute->activeSelf(); }
  // Goes through the static instance, so a level with an AudioManager has to be loaded first.
  AudioSource& click() { return *AudioManager::Instance->ClickSound; }
  AudioSource& forestMusic() { return *AudioManager::Instance->Nmusic; }
};

TEST_F(GamePlayControllerTest, PauseAndReplayButtonsShowInEveryLevelButTheFirst) {
  for (int level = 2; level <= 12; ++level) {
    play(level);
    EXPECT_TRUE(shown(kPauseButton)) << level;
    EXPECT_TRUE(shown(kReplayButton)) << level;
    EXPECT_FALSE(shown(kPausePanel)) << level;
  }
}

TEST_F(GamePlayControllerTest, PauseStopsTheGameUntilResume) {
  play(2);
  tap(kPauseButton);
  EXPECT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(shown(kPausePanel));
  EXPECT_FALSE(shown(kPauseButton));
  EXPECT_FALSE(shown(kReplayButton));
  const float stopped = engine->time().time;
  engine.frames(60);
  // Exact equality is right here: a time scale of 0 adds nothing, so no rounding can creep in over
  // the 60 frames.
  EXPECT_EQ(engine->time().time, stopped) << "no game time passes while paused";

  tap(kResume);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_FALSE(shown(kPausePanel));
  EXPECT_TRUE(shown(kPauseButton));
  EXPECT_TRUE(shown(kReplayButton));
  engine.frames(6);
  EXPECT_GT(engine->time().time, stopped);
}

TEST_F(GamePlayControllerTest, EveryThirdPauseAcrossLevelsShowsAnInterstitialEveryPauseTheBanner) {
  // Configured before the level is played, so the ads used below come from services that deliver
  // them.
  ServicesHost::configure(*engine, fillingServices());
  play(2);
  engine.seconds(kAllAdsLoadedSeconds);
  AdMediation& ads = ServicesHost::of(*engine).ads();
  // The first two pauses are counted but bring only the banner, which goes down again on resuming.
  for (int i = 0; i < 2; ++i) {
    tap(kPauseButton);
    EXPECT_TRUE(ads.banner());
    EXPECT_FALSE(ads.overlay());
    tap(kResume);
    EXPECT_FALSE(ads.banner());
  }
  // The pause count is static and survives the change of level, so the next pause is the third.
  play(3);
  tap(kPauseButton);
  EXPECT_TRUE(ads.overlay()) << "the third pause, the first in this level";
  // The third pause sets the count back to zero, which is why the sixth is the next to show an ad.
  EXPECT_EQ(GamePlayController::count, 0);
  // Paused, the clock stands still, but the ad runs on real time: close it once it lets us, and
  // give its network the time to load the next one.
  for (int frame = 0; frame < 60 * 30 && !ads.overlay()->closable(); ++frame) engine.frames(1);
  ads.closeOverlay();
  // 60 times 2.5 gives 150 frames, counted in frames because the game is still paused.
  engine.frames(static_cast<int>(60 * kAllAdsLoadedSeconds));
  ASSERT_FALSE(ads.overlay());
  // The third pause is still open, so each round resumes first and then pauses: 4 and 5 show no
  // overlay, 6 does.
  for (int pause = 4; pause <= 6; ++pause) {
    tap(kResume);
    tap(kPauseButton);
    EXPECT_EQ(ads.overlay().has_value(), pause == 6) << pause;
  }
}

// The parameter is the noAds setting.
class PausesThroughAReplay : public InLevelCases<bool> {};

TEST_P(PausesThroughAReplay, TheThirdPauseAsksForAnInterstitialUnlessAdsAreOffTheReplayShowsNone) {
  const bool noAds = GetParam();
  ServicesSettings settings = fillingServices();
  settings.ads.noAds = noAds;
  ServicesHost::configure(*engine, settings);
  play(2);
  engine.seconds(kAllAdsLoadedSeconds);
  AdMediation& ads = ServicesHost::of(*engine).ads();
  tap(kPauseButton);
  // Replaying loads the same level again, and the pause count of 1 must survive that.
  tap("Level/Canvas/GamePausePanel/Panel/Replay");
  engine.frames(2);
  ASSERT_EQ(engine->activeSceneName(), "LEVEL2");
  EXPECT_FALSE(ads.overlay()) << "a replay shows no interstitial";
  tap(kPauseButton);
  EXPECT_FALSE(ads.overlay()) << "the second pause, counted through the replay";
  tap(kResume);
  tap(kPauseButton);
  // With ads off neither overlay nor banner appears, yet the count still returns to zero.
  EXPECT_EQ(ads.overlay().has_value(), !noAds) << "the third pause";
  EXPECT_EQ(ads.banner().has_value(), !noAds);
  EXPECT_EQ(GamePlayController::count, 0);
}

INSTANTIATE_TEST_SUITE_P(NoAds, PausesThroughAReplay, ::testing::Bool());

// The field after is the value the store holds once the level has started.
struct SoundCase {
  int stored;  // -1: a fresh install, no setting yet
  int after;
  bool soundIcon;
};

class SoundSetting : public InLevelCases<SoundCase> {};

TEST_P(SoundSetting, TheSoundIconsFollowTheStoredSettingAFreshInstallStartsWithSoundOn) {
  const SoundCase c = GetParam();
  // For -1 nothing is written, so the key is truly absent, as on a fresh install.
  if (c.stored >= 0) engine->store().setInt(kSoundKey, c.stored);
  play(2);
  GamePlayController& controls = *engine->findObjectOfType<GamePlayController>();
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(engine->store().getInt(kSoundKey, -1), c.after);
  EXPECT_EQ(controls.sound->activeSelf(), c.soundIcon);
  EXPECT_EQ(controls.mute->activeSelf(), !c.soundIcon);
}

// The last case shows that a player's stored 0 is kept and not overwritten by the default of 1.
INSTANTIATE_TEST_SUITE_P(Stored, SoundSetting,
                         ::testing::Values(SoundCase{-1, 1, true}, SoundCase{1, 1, true}, SoundCase{0, 0, false}));

TEST_F(GamePlayControllerTest, MutingClicksAndStopsTheMusicTurningSoundOnDoesNotClick) {
  play(2);
  engine.frames(1);
  EXPECT_TRUE(forestMusic().isPlaying());
  tap(kPauseButton);
  // Cuts off any click the pause tap made, so one heard below can only come from the sound icon.
  click().stop();
  tap(kSoundIcon);
  EXPECT_TRUE(click().isPlaying()) << "muting clicks: sound was still on";
  EXPECT_EQ(engine->store().getInt(kSoundKey), 0);
  EXPECT_FALSE(soundIconShown());
  EXPECT_TRUE(muteIconShown());
  engine.frames(1);
  EXPECT_FALSE(forestMusic().isPlaying()) << "the music stops within a frame";

  // The muting click may still be playing; without this stop it would be taken for a click from
  // turning sound on.
  click().stop();
  tap(kMuteIcon);
  EXPECT_FALSE(click().isPlaying()) << "turning sound on makes no click";
  EXPECT_EQ(engine->store().getInt(kSoundKey), 1);
  EXPECT_TRUE(soundIconShown());
  engine.frames(1);
  EXPECT_TRUE(forestMusic().isPlaying()) << "the music is back within a frame";
}

// The mute key and the pause panel's icons agree, so the next tap on an icon does what it shows.
TEST_F(GamePlayControllerTest, TheMuteKeyTurnsThePausePanelsIconsToo) {
  play(2);
  tap(kPauseButton);
  // Sound is on at the start, so the first key press turns it off and the second turns it on
  // again.
  for (const bool soundAfter : {false, true}) {
    engine->input().pressKey(EngineKey::Mute);
    engine.frames(1);
    EXPECT_EQ(engine->store().getInt(kSoundKey), soundAfter ? 1 : 0);
    EXPECT_EQ(soundIconShown(), soundAfter);
    EXPECT_EQ(muteIconShown(), !soundAfter);
  }
  // A third press mutes once more, so that the mute icon is there to be tapped.
  engine->input().pressKey(EngineKey::Mute);
  engine.frames(1);
  tap(kMuteIcon);  // one tap brings sound back
  EXPECT_EQ(engine->store().getInt(kSoundKey), 1);
}

TEST_F(GamePlayControllerTest, ReplayFromThePausePanelPlaysTheLevelAgainWithTheClockRunning) {
  play(5);
  Global::noOfTries = 1;
  // Taken before the replay, since the check below is relative: one replay raises it by one.
  const int threshold = Global::retryCount;
  // The scene's name is the same before and after a replay, so this reference going empty is what
  // proves the level was really loaded again.
  const Ref<GameManager> first(engine->findObjectOfType<GameManager>());
  tap(kPauseButton);
  tap("Level/Canvas/GamePausePanel/Panel/Replay");
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_TRUE(Global::tutorialDisplaye);
  EXPECT_EQ(Global::noOfTries, 2);
  EXPECT_EQ(Global::retryCount, threshold + 1);
  EXPECT_EQ(GameScript::sceneName, "LEVEL5");
  // The tap only asks for the replay; the new scene is looked for two frames later.
  engine.frames(2);
  EXPECT_FALSE(first) << "the ad orchestration loaded the level again";
  EXPECT_EQ(engine->activeSceneName(), "LEVEL5");
  EXPECT_TRUE(engine->findObjectOfType<GameManager>());
}

TEST_F(GamePlayControllerTest, ASceneStartLetsTheAdOrchestrationDecideAfresh) {
  play(2);
  // The three flags are set as if left over from an earlier level; starting the next scene has to
  // clear them.
  adScript().hasShownAdOneTime = true;
  GameScript::isGameOver = true;
  GameScript::isReplay = true;
  ASSERT_TRUE(engine->loadSceneNow(levelSceneName(3)));
  engine.frames(2);
  EXPECT_FALSE(GameScript::isGameOver);
  EXPECT_FALSE(GameScript::isReplay);
  EXPECT_FALSE(adScript().hasShownAdOneTime);
}

// Names an operation of the controller and whether it also clears the tries and the skip flag.
struct LeaveCase {
  const char* operation;
  bool clearsTries;
};

class LeavingTheLevel : public InLevelCases<LeaveCase> {};

TEST_P(LeavingTheLevel, ForTheLevelSelectionFromAPauseRestartsTheClock) {
  const LeaveCase c = GetParam();
  play(4);
  Global::noOfTries = 2;
  Global::isSkipActive = true;
  tap(kPauseButton);
  // Called by name instead of through a button, so both ways out run from the same paused state.
  engine->findObjectOfType<GamePlayController>()->callOperation(c.operation);
  EXPECT_EQ(sceneAfterAFrame(), kLevelSelectScene);
  EXPECT_EQ(engine->time().timeScale, 1.0f);
  // Starting from 2 tries and an active skip, GoBack ends with 0 and false, while GoToMain leaves
  // both as they were.
  EXPECT_EQ(Global::noOfTries, c.clearsTries ? 0 : 2);
  EXPECT_EQ(Global::isSkipActive, !c.clearsTries);
}

// The operation's name becomes part of the test's name, so it has to be a plain identifier.
INSTANTIATE_TEST_SUITE_P(By, LeavingTheLevel,
                         ::testing::Values(LeaveCase{"GoBack", true}, LeaveCase{"GoToMain", false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) { return param.param.operation; });

TEST_F(GamePlayControllerTest, ThePausePanelLeadsToTheLevelSelectionOrTheMainMenu) {
  play(3);
  tap(kPauseButton);
  tap("Level/Canvas/GamePausePanel/Panel/LevelSelection");
  EXPECT_EQ(sceneAfterAFrame(), kLevelSelectScene);

  // The first way out has left the level, so it is played again before the second is tried.
  play(3);
  tap(kPauseButton);
  tap("Level/Canvas/GamePausePanel/Panel/Home");
  EXPECT_EQ(sceneAfterAFrame(), kMainMenuScene);
  // Going home sets the current level from 3 back to 1.
  EXPECT_EQ(Global::currentLevel, 1);
  EXPECT_EQ(engine->time().timeScale, 1.0f) << "the menu does not stand still";
  const MainMenuController& menu = *engine->findObjectOfType<MainMenuController>();
  // Waits up to 120 frames for the panel and stops early once it shows; the check after the loop
  // catches a timeout.
  for (int frame = 0; frame < 120 && !menu.WorldPanel->activeSelf(); ++frame) engine.frames(1);
  EXPECT_TRUE(menu.WorldPanel->activeSelf()) << "the main menu opens on the world selection";
}

// The parameter is the name of a button on the pause panel.
class LeavingThePausePanel : public InLevelCases<const char*> {};

// The pause panel's banner goes down whichever way the player leaves, so no menu opens under it.
TEST_P(LeavingThePausePanel, TakesTheBannerDown) {
  ServicesHost::configure(*engine, fillingServices());
  play(3);
  // Without this wait the ads might not have loaded, and there would be no banner to take down.
  engine.seconds(kAllAdsLoadedSeconds);
  AdMediation& ads = ServicesHost::of(*engine).ads();
  tap(kPauseButton);
  ASSERT_TRUE(ads.banner());
  tap(std::string("Level/Canvas/GamePausePanel/Panel/") + GetParam());
  engine.frames(2);
  // Makes sure the level was really left, so the missing banner is not just that of a closed
  // panel.
  EXPECT_NE(engine->activeSceneName(), "LEVEL3");
  EXPECT_FALSE(ads.banner());
}

INSTANTIATE_TEST_SUITE_P(By, LeavingThePausePanel, ::testing::Values("LevelSelection", "Home"));

/// The shown buttons of the scene that lie under the banner, by name.
std::vector<std::string> buttonsUnderTheBanner(Engine& engine) {
  std::vector<std::string> covered;
  GameObject* strip = engine.find("Platform services/Ad banner/Banner");
  // A missing banner returns a made-up entry, so a caller expecting an empty list fails instead of
  // passing with nothing checked.
  if (!strip) return {"no banner"};
  const DesignRect banner = UIRect::frameOf(*strip).rect();
  engine.forEachObject([&](GameObject& o) {
    // Hidden buttons are skipped, as they cannot be covered while they are not shown.
    if (!o.activeInHierarchy() || !o.getComponent<UIButton>() || !o.getComponent<UIRect>()) return;
    const DesignRect button = UIRect::frameOf(o).rect();
    // Touching edges do not count as covered: a banner ending at y 90 and a button starting at y
    // 90 are apart.
    const bool apart = banner.max.x <= button.min.x || button.max.x <= banner.min.x || banner.max.y <= button.min.y ||
                       button.max.y <= banner.min.y;
    if (!apart) covered.push_back(o.name());
  });
  return covered;
}

// Where a level shows the banner (the pause panel, the result panels), it covers no button.
TEST_F(GamePlayControllerTest, TheBannerCoversNoButtonOfThePausePanelOrTheResult) {
  ServicesHost::configure(*engine, fillingServices());
  play(2);
  engine.seconds(kAllAdsLoadedSeconds);
  AdMediation& ads = ServicesHost::of(*engine).ads();
  tap(kPauseButton);
  engine.frames(1);  // the banner is drawn from the frame after
  ASSERT_TRUE(ads.banner());
  EXPECT_THAT(buttonsUnderTheBanner(*engine), ::testing::IsEmpty()) << "pause panel";
  tap(kResume);
  // The level is cleared by hand: the count is raised to the target, the result is checked
  // directly and the game-over flag is set, with no shot fired.
  Global::count = Global::target;
  engine->findObjectOfType<GameManager>()->checkResult();
  GameScript::isGameOver = true;
  engine.seconds(1.0f);
  // An interstitial may come up with the result; it is closed if there, so the panel and its
  // banner are what gets measured.
  if (ads.overlay()) ads.closeOverlay();
  engine.frames(2);
  // The result has to have brought up a banner again, as resuming took the first one down.
  ASSERT_TRUE(ads.banner());
  EXPECT_THAT(buttonsUnderTheBanner(*engine), ::testing::IsEmpty()) << "cleared panel";
}

// The parameter says whether the game is paused before the key is pressed.
class BackKey : public InLevelCases<bool> {};

TEST_P(BackKey, EscapeLeavesForTheLevelSelectionWithTheClockRunning) {
  play(6);
  if (GetParam()) tap(kPauseButton);
  engine->input().pressBack();
  engine.frames(1);
  EXPECT_EQ(sceneAfterAFrame(), kLevelSelectScene);
  // This matters most in the paused case, where the scale was 0 and has to be back at 1 on
  // leaving.
  EXPECT_EQ(engine->time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Paused, BackKey, ::testing::Bool());

}  // namespace
}  // namespace pelloran::testing
