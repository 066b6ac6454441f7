/*
 * Plays one level on a headless engine and makes its throws by injecting pointer events, as a
 * mouse would. The constructor loads the scene and notes where each bottle starts; a caller then
 * repeats untilBallReady, throwBall and untilShotOver, which step the engine frame by frame. The
 * outcome is read from the game's process-wide state (Global and GameManager::gameState), so a run
 * begins by resetting it. Injected events are also recorded under the current frame number, which
 * ties the recording to the exact frames played.
 */
#include "tools/levelsolver/level_run.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/level_buildup.h"
#include "game/core/level_scene_source.h"
#include "game/core/levels.h"
#include "game/game_app.h"

namespace pelloran::levelsolver {

namespace {
/// A bottle that moved this far counts as fully disturbed; more says nothing new.
constexpr float kDisturbanceCap = 2.0f;

// A search plays thousands of times: progress stays in memory, with no file to sync.
EngineConfig runConfig(const std::string& contentDir, std::shared_ptr<TemplateCache> templates,
                       std::shared_ptr<ClipCache> clips) {
  EngineConfig config;
  config.templates = std::move(templates);
  config.clips = std::move(clips);
  config.headless = true;
  config.quietLog = true;
  config.contentDir = contentDir;
  config.memoryStore = true;
  return config;
}
}  // namespace

void serveLevelText(Engine& engine, int level, const std::string& levelText) {
  if (levelText.empty()) return;
  // The lambda owns copies of the scene name and the text because it is called later, when a scene
  // is loaded, and the caller's string may be gone by then. For other scene names it returns
  // nothing, which leaves them to the other sources.
  engine.addSceneSource([name = levelSceneName(level), levelText](std::string_view scene) -> std::optional<SceneDocument> {
    if (scene != name) return std::nullopt;
    return buildLevelScene(levelText, "the level file");
  });
}

LevelRun::LevelRun(int level, const std::string& contentDir, std::shared_ptr<TemplateCache> templates,
                   std::shared_ptr<ClipCache> clips, const std::string& levelText) {
  // The statics outlive a run, so without the reset Global::count and the game state would carry
  // over from the previous one. It comes before the tutorial flag is set, so that it cannot undo
  // it.
  resetGameStatics();
  // Level 1 waits for its tutorial's done step, which a replay skips: the run plays it as replayed.
  if (level == 1) Global::tutorialDisplaye = true;
  game = std::make_unique<Engine>(runConfig(contentDir, std::move(templates), std::move(clips)));
  serveLevelText(*game, level, levelText);
  prepareGame(*game);
  sceneLoaded = game->loadSceneNow(levelSceneName(level));
  loadError = game->lastSceneError();
  // After a failed load the controller and the bottle lists stay empty; lostInWater() then answers
  // false and disturbance() 0.
  if (!sceneLoaded) return;
  controller = Ref<GameManager>(game->findObjectOfType<GameManager>());
  for (GameObject* bottle : game->findObjectsWithTag("Pig")) {
    // Both lists grow together: index i means the same bottle in each, which disturbance() relies
    // on.
    bottles.emplace_back(bottle);
    bottleStarts.push_back(bottle->transform().position2D());
  }
}

LevelRun::~LevelRun() = default;

void LevelRun::frame() { game->runFrame(); }

void LevelRun::inject(const InputEvent& event) {
  // Stamped with the count before the frame that handles the event, since throwBall injects first
  // and runs the frame afterwards.
  played.add(game->time().frameCount, event);
  game->input().inject(event);
}

Vec2 LevelRun::screenPixels(Vec2 world) const {
  // Without a main camera the world position is returned as it is, neither projected nor rounded.
  const Camera* camera = Camera::main(*game);
  if (!camera) return world;
  const Vec3 s = camera->worldToScreenPoint(Vec3(world.x, world.y, 0.0f));
  // Whole pixels, as a mouse reports them: the file then holds exactly what was played.
  return Vec2(std::round(s.x), std::round(s.y));
}

// Found once and kept: walking the scene for it every frame cost an eighth of a search.
SlingShot* LevelRun::slingshot() const {
  // A failed lookup is not remembered: as long as there is no slingshot, each call searches the
  // scene again.
  if (!slingshotFound.get()) slingshotFound = SlingShot::inScene(*game);
  return slingshotFound.get();
}

bool LevelRun::ballReady() const {
  if (GameManager::gameState != GameState::Playing) return false;
  // A player waits for the structure to stand complete before aiming at it.
  if (const LevelBuildup* buildup = LevelBuildup::Instance.get(); buildup && !buildup->built()) return false;
  const SlingShot* sling = slingshot();
  if (!sling || !sling->enabled() || sling->slingShootState != SlingshotState::Idle) return false;
  const GameObject* ball = sling->birdToThrow.get();
  // The slingshot can still name the ball that was just thrown; without the comparison that ball
  // could pass for the next one.
  if (!ball || ball == lastThrown.get()) return false;
  const CircleCollider2D* collider = ball->getComponent<CircleCollider2D>();
  return collider && collider->enabled();
}

bool LevelRun::lostInWater() const {
  const GameManager* level = controller.get();
  return level && level->failedInWater;
}

bool LevelRun::levelOver() const {
  return lostInWater() || Global::count >= Global::target || GameManager::gameState == GameState::Lost ||
         GameManager::gameState == GameState::Won;
}

// Readiness is tested before the level's end, and once more after the loop so that the last frame
// counts too. With a limit of 900 it runs at most 900 frames and tests up to 901 times; with 0 it
// only tests.
bool LevelRun::untilBallReady(long frameLimit) {
  for (long i = 0; i < frameLimit; ++i) {
    if (ballReady()) return true;
    if (levelOver()) return false;
    frame();
  }
  return ballReady();
}

// Expects untilBallReady to have returned true. Each stage is checked by the slingshot's state one
// frame after its event: the press must lead to UserPulling, the release to BirdFlying.
ShotEnd LevelRun::throwBall(const Shot& shot, const ThrowTiming& timing) {
  for (int i = 0; i < timing.aimFrames; ++i) frame();
  SlingShot* sling = slingshot();
  GameObject* ball = sling ? sling->birdToThrow.get() : nullptr;
  if (!ball) return ShotEnd::NotThrown;
  // Read after the aiming frames, so the press lands where the ball is now and not where it was
  // when it became ready.
  const Vec2 start = ball->transform().position2D();
  const Vec2 target = releasePoint(Vec2(sling->bandMiddle()), shot);
  inject({InputEvent::Kind::PointerPress, screenPixels(start)});
  frame();
  if (sling->slingShootState != SlingshotState::UserPulling) return ShotEnd::NotThrown;
  for (int i = 1; i <= timing.dragFrames; ++i) {
    // Runs from just above 0 to exactly 1: with 15 drag frames the first move covers 1/15 of the
    // way and the last one reaches the target. With 0 drag frames there is no move, and only the
    // release carries the target position.
    const float t = static_cast<float>(i) / static_cast<float>(timing.dragFrames);
    inject({InputEvent::Kind::PointerMove, screenPixels(start + (target - start) * t)});
    frame();
  }
  for (int i = 0; i < timing.holdFrames; ++i) frame();
  inject({InputEvent::Kind::PointerRelease, screenPixels(target)});
  frame();
  if (sling->slingShootState != SlingshotState::BirdFlying) return ShotEnd::NotThrown;
  // Set only after a launch, so that a ball whose throw failed can still count as ready.
  lastThrown = ball;
  return ShotEnd::NextBall;
}

ShotEnd LevelRun::untilShotOver(long frameLimit) {
  for (long i = 0; i < frameLimit; ++i) {
    // Tested before the bottle count: a bottle in the water loses the level even if the target is
    // reached in the same frame.
    if (lostInWater()) return ShotEnd::Lost;
    if (Global::count >= Global::target) return ShotEnd::Cleared;
    if (GameManager::gameState == GameState::Lost || GameManager::gameState == GameState::Won) return ShotEnd::Lost;
    if (ballReady()) return ShotEnd::NextBall;
    frame();
  }
  return ShotEnd::TimedOut;
}

int LevelRun::bottlesDown() const { return Global::count; }

int LevelRun::target() const { return Global::target; }

int LevelRun::ballsThrown() const { return Global::birdCount; }

std::vector<Vec2> LevelRun::standingBottles() const {
  std::vector<Vec2> standing;
  for (const Ref<GameObject>& bottle : bottles) {
    const GameObject* b = bottle.get();
    // Global::botList holds the bottles already counted, so what remains is neither counted nor
    // gone from the scene.
    if (b && std::find(Global::botList.begin(), Global::botList.end(), bottle) == Global::botList.end())
      standing.push_back(b->transform().position2D());
  }
  return standing;
}

float LevelRun::disturbance() const {
  float total = 0.0f;
  for (std::size_t i = 0; i < bottles.size(); ++i) {
    const GameObject* bottle = bottles[i].get();
    total += bottle ? std::min(kDisturbanceCap, glm::distance(bottle->transform().position2D(), bottleStarts[i]))
                    : kDisturbanceCap;
  }
  return total;
}

}  // namespace pelloran::levelsolver
