// A pause changes nothing of the level: during a throw, played through the real pause and resume
// buttons, a level that clears late (its last bottle lands after the shot is over) stores the
// same stars, counts the same throws and bottles, and ends with the same bodies bit for bit as
// when it is played without the pause; with a ball in the fork, nothing under the pause panel
// throws it.

#include <bit>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/fnv1a.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_rect.h"
#include "game/actors/slingshot.h"
#include "game/core/game_play_controller.h"
#include "game/core/global.h"
#include "game/core/level_scene_source.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/game/core/in_level_fixture.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

/// Game seconds both plays run to: well past the clear, the fall and the shards.
constexpr float kPlayedSeconds = 12.0f;
/// The fixture's only throw is let go on this frame.
constexpr long kReleaseFrame = 130;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/game/core/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  int stars = 0;
  int throws = 0;
  int bottlesDown = 0;
  std::uint64_t bodies = 0;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << o.stars << " stars, " << o.throws << " throws, " << o.bottlesDown << " bottles down, bodies " << o.bodies;
}

std::uint64_t bodiesHash(Engine& engine) {
  Fnv1a64 hash;
  engine.forEachObject([&](GameObject& o) {
    const Rigidbody2D* body = o.getComponent<Rigidbody2D>();
    if (!body) return;
    hash.addBytes(o.name());
    hash.addWord(std::bit_cast<std::uint32_t>(body->position().x));
    hash.addWord(std::bit_cast<std::uint32_t>(body->position().y));
    hash.addWord(std::bit_cast<std::uint32_t>(body->rotation()));
  });
  return hash.value();
}

void tap(HeadlessEngine& engine, const char* path) {
  GameObject* button = engine->find(path);
  ASSERT_NE(button, nullptr) << path;
  const Vec2 at = UIRect::frameOf(*button).rect().center();
  engine->input().pressPointer(at);
  engine.frames(1);
  engine->input().releasePointer(at);
  engine.frames(1);
}

/// A pause made on `frame` and held for `frames` frames before resuming.
struct Pause {
  const char* when;
  long frame = 0;
  int frames = 0;
};

void PrintTo(const Pause& p, std::ostream* out) { *out << p.when; }

/// Plays the slow-clearing fixture level from a fresh game, paused once if asked.
Outcome playSlowClear(std::optional<Pause> pause) {
  resetGameStatics();
  HeadlessEngine engine;
  // Ahead of the game's own sources, so that LEVEL2 is the fixture.
  const std::string level = fixture("slow_clear_level.json");
  engine->addSceneSource([level](std::string_view name) -> std::optional<SceneDocument> {
    if (name != levelSceneName(2)) return std::nullopt;
    return buildLevelScene(level, "slow_clear_level.json");
  });
  prepareGame(*engine);
  std::string error;
  std::unique_ptr<InputScript> input = InputScript::parse(fixture("slow_clear.txt"), error);
  EXPECT_TRUE(input) << error;
  if (!input) return {};
  engine->playInput(std::move(input));
  EXPECT_TRUE(engine->loadSceneNow(levelSceneName(2))) << engine->lastSceneError();
  while (engine->time().time < kPlayedSeconds) {
    if (pause && engine->time().frameCount == pause->frame) {
      tap(engine, kPauseButton);
      const float stoppedAt = engine->time().time;
      EXPECT_TRUE(engine->find(kPausePanel)) << pause->when;
      engine.frames(pause->frames);
      EXPECT_EQ(engine->time().time, stoppedAt) << "the game stands still while paused";
      tap(engine, kResume);
      EXPECT_EQ(GamePlayController::count, 1);
    }
    engine.frames(1);
  }
  return Outcome{engine->store().getInt(levelStarsKey(2)), Global::birdCount, Global::count, bodiesHash(*engine)};
}

class PausedThrow : public ::testing::TestWithParam<Pause> {};

TEST_P(PausedThrow, EndsAsTheSameThrowWithoutThePause) {
  const Outcome unpaused = playSlowClear(std::nullopt);
  ASSERT_EQ(unpaused.stars, 3) << "the fixture clears with its first ball";
  ASSERT_EQ(unpaused.throws, 1);
  EXPECT_EQ(playSlowClear(GetParam()), unpaused);
}

INSTANTIATE_TEST_SUITE_P(
    AnyMoment, PausedThrow,
    ::testing::Values(Pause{"just after the release", kReleaseFrame + 2, 10},
                      Pause{"high in flight, for ten seconds", kReleaseFrame + 50, 600},
                      Pause{"as the ball lands", kReleaseFrame + 120, 10},
                      Pause{"as the shot ends and the camera turns back", kReleaseFrame + 181, 30},
                      Pause{"as the camera glides home, a frame before the last bottle lands", kReleaseFrame + 185, 10}));

/// A pull of LEVEL2's first ball, dragged back and let go (screen pixels): a clearing throw.
void pullAndLetGo(HeadlessEngine& engine) {
  engine->input().pressPointer(Vec2(251.0f, 235.0f));
  engine.frames(1);
  for (int step = 1; step <= 15; ++step) {
    engine->input().movePointer(Vec2(251.0f - 4.4f * static_cast<float>(step), 235.0f - static_cast<float>(step)));
    engine.frames(1);
  }
  engine->input().releasePointer(Vec2(185.0f, 219.0f));
  engine.frames(1);
}

class PausedSlingshot : public InLevelTest {
 protected:
  SlingShot& slingshot() { return *object("Level/Slingshot").getComponent<SlingShot>(); }
};

// The pause panel stands over the level: a drag that starts on the ball beneath it is no throw.
TEST_F(PausedSlingshot, ThrowsNothingWhilePausedAndThrowsOnceResumed) {
  play(2);
  engine.frames(100);
  ASSERT_EQ(GameManager::gameState, GameState::Playing) << "the first ball waits in the fork";
  tap(kPauseButton);
  ASSERT_TRUE(shown(kPausePanel));
  pullAndLetGo(engine);
  EXPECT_EQ(Global::birdCount, 0);
  EXPECT_EQ(slingshot().slingShootState, SlingshotState::Idle);

  tap(kResume);
  ASSERT_FALSE(shown(kPausePanel));
  pullAndLetGo(engine);
  EXPECT_EQ(Global::birdCount, 1);
  EXPECT_EQ(slingshot().slingShootState, SlingshotState::BirdFlying);
}

}  // namespace
}  // namespace pelloran::testing
