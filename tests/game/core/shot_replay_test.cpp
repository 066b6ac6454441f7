// The instant replay of the last throw, through the real level scenes: it plays the throw again
// in a sandbox that ends exactly where the throw ended, and leaves the game, its counters and
// its store as they were.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/actors/slingshot.h"
#include "game/core/game_play_controller.h"
#include "game/core/shot_replay.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kReplayShotButton = "Level/Canvas/ShotReplayButton";

/// Every body of a scene, bit for bit.
struct Body {
  std::string name;
  Vec2 position{0.0f};
  float rotation = 0.0f;
  Vec2 velocity{0.0f};
  bool operator==(const Body&) const = default;
};

void PrintTo(const Body& b, std::ostream* out) {
  *out << b.name << " at (" << b.position.x << ", " << b.position.y << ") " << b.rotation << " rad, v (" << b.velocity.x
       << ", " << b.velocity.y << ")";
}

std::vector<Body> bodiesOf(const Engine& engine) {
  std::vector<Body> out;
  engine.forEachObject([&out](GameObject& o) {
    if (const Rigidbody2D* body = o.getComponent<Rigidbody2D>(); body && o.activeInHierarchy())
      out.push_back(Body{o.name(), body->position(), body->rotation(), body->velocity()});
  });
  return out;
}

/// What the game counts and keeps across scenes.
auto counters() {
  return std::make_tuple(Global::count, Global::birdCount, Global::noOfTries, Global::retryCount, Global::botList.size(),
                         Global::brokenBotList.size(), Global::rewardUsed, GamePlayController::count,
                         GameManager::gameState, GameScript::isGameOver, Global::lastAdDisplayTime);
}

std::unique_ptr<InputScript> script(const std::string& text) {
  std::string error;
  auto parsed = InputScript::parse(text, error);
  EXPECT_TRUE(parsed) << error;
  return parsed;
}

std::string recording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The first ball of LEVEL2 pulled to the right, so that it flies off to the left and misses.
constexpr const char* kMiss = "104 press 269 240\n110 move 300 240\n116 move 330 240\n130 release 330 240\n";
/// LEVEL2's clearing pull, made once the next ball is ready.
constexpr const char* kClearLater =
    "700 press 269 240\n705 move 240 233\n710 move 210 225\n715 move 186 218\n730 release 186 218\n";

void pressR(HeadlessEngine& engine) {
  engine->input().pressKey(EngineKey::ReplayShot);
  engine.frames(1);
  engine->input().releaseKey(EngineKey::ReplayShot);
}

/// Runs the frames of a replay that has begun, to its end; how many there were.
int framesHeld(HeadlessEngine& engine) {
  int held = 0;
  while (engine->holding() && held < 100000) {
    engine.frames(1);
    ++held;
  }
  return held;
}

/// Frames until the engine's frame count reaches `frame` (held frames do not count).
void untilFrame(HeadlessEngine& engine, long frame) {
  while (engine->time().frameCount < frame) engine.frames(1);
}

class ShotReplayTest : public InLevelTest {
 protected:
  ShotReplay& replay() { return *object("Level/Controls").getComponent<ShotReplay>(); }
};

TEST_F(ShotReplayTest, EndsExactlyWhereTheThrowEndedAndChangesNothingOfTheGame) {
  // A pause and a resume in flight: the replay plays them again in its sandbox, which must not
  // count a second pause in the game.
  engine->playInput(script(recording("level2_clear.txt")));
  play(2);
  untilFrame(engine, 180);
  tap(kPauseButton);
  engine.frames(10);
  tap("Level/Canvas/GamePausePanel/Panel/Resume");
  untilFrame(engine, 480);
  // Until the level is cleared: a clear that comes while the camera glides home leaves the
  // controller short of Won, under the cleared panel, and a pause makes any clear come later.
  while (!replay().canReplay() && engine->time().frameCount < 2000) engine.frames(1);
  ASSERT_TRUE(replay().canReplay());
  ASSERT_GE(Global::count, Global::target);
  ASSERT_EQ(GamePlayController::count, 1);

  // Gone from the store now: a replay writing to it would store the stars again.
  ASSERT_EQ(engine->store().getInt("level2"), 3);
  engine->store().deleteKey("level2");
  const std::vector<Body> live = bodiesOf(*engine);
  const std::vector<KeyValueStore::Entry> store = engine->store().entries();
  const auto countedBefore = counters();
  const long frame = engine->time().frameCount;
  const float clock = engine->time().time;
  ASSERT_FALSE(store.empty());
  std::vector<std::vector<Body>> passes;
  replay().passEnded = [&passes](Engine& sandbox) { passes.push_back(bodiesOf(sandbox)); };

  pressR(engine);
  ASSERT_TRUE(engine->holding());
  const int held = framesHeld(engine);

  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0], live);
  EXPECT_EQ(passes[1], live);
  EXPECT_EQ(bodiesOf(*engine), live);
  EXPECT_EQ(engine->store().entries(), store);
  EXPECT_EQ(counters(), countedBefore);
  EXPECT_EQ(engine->time().frameCount, frame + 1);
  EXPECT_EQ(engine->time().time, clock + 1.0f / 60.0f);
  // The throw from just before its release to the frame R was pressed, then the same slowed.
  const long shown = frame + 1 - (104 + 26 - ShotReplay::kLeadInFrames);
  EXPECT_NEAR(held, shown * (1 + ReplaySession::kSlowMotionFactor), 3 * (1 + ReplaySession::kSlowMotionFactor));
}

TEST_F(ShotReplayTest, OffersItselfOnlyOnceAThrowsResultIsIn) {
  engine->playInput(script(kMiss));
  play(2);
  untilFrame(engine, 90);
  EXPECT_FALSE(shown(kReplayShotButton)) << "before any throw";
  pressR(engine);
  EXPECT_FALSE(engine->holding()) << "before any throw";

  untilFrame(engine, 160);
  ASSERT_EQ(object("Level/Slingshot").getComponent<SlingShot>()->slingShootState, SlingshotState::BirdFlying);
  EXPECT_FALSE(shown(kReplayShotButton)) << "in flight";
  pressR(engine);
  EXPECT_FALSE(engine->holding()) << "in flight";

  untilFrame(engine, 650);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_TRUE(shown(kReplayShotButton)) << "the next ball is ready";
  tap(kPauseButton);
  pressR(engine);
  EXPECT_FALSE(engine->holding()) << "paused";
  EXPECT_FALSE(shown(kReplayShotButton)) << "paused";
  tap("Level/Canvas/GamePausePanel/Panel/Resume");
  engine.frames(1);
  tap(kReplayShotButton);
  EXPECT_TRUE(engine->holding());
  EXPECT_GT(framesHeld(engine), 0);
  EXPECT_TRUE(shown(kReplayShotButton)) << "the level goes on, replayable again";
}

TEST_F(ShotReplayTest, TheLevelGoesOnAfterAReplayAsIfThereHadBeenNone) {
  // Each run in an engine of its own, as the frames of the input count from an engine's start.
  const auto playTwoThrows = [](bool replayBetween) {
    resetGameStatics();
    HeadlessEngine game;
    prepareGame(*game);
    game->playInput(script(std::string(kMiss) + kClearLater));
    EXPECT_TRUE(game->loadSceneNow("LEVEL2"));
    untilFrame(game, 650);
    if (replayBetween) {
      pressR(game);
      EXPECT_GT(framesHeld(game), 0);
    }
    untilFrame(game, 1000);
    // The start-up notification is due a wall-clock time after the run began: not the game's.
    std::vector<KeyValueStore::Entry> store = game->store().entries();
    std::erase_if(store, [](const KeyValueStore::Entry& e) { return e.key == "notifications.pending"; });
    return std::make_tuple(bodiesOf(*game), store, counters());
  };
  const auto withoutReplay = playTwoThrows(false);
  EXPECT_EQ(std::get<0>(withoutReplay).empty(), false);
  EXPECT_EQ(playTwoThrows(true), withoutReplay);
  EXPECT_EQ(GameManager::gameState, GameState::Won) << "the second throw clears the level";
}

TEST_F(ShotReplayTest, AGameClosedDuringAReplayKeepsItsCounters) {
  engine->playInput(script(recording("level2_clear.txt")));
  play(2);
  untilFrame(engine, 480);
  const auto countedBefore = counters();
  pressR(engine);
  ASSERT_TRUE(engine->holding());
  engine.frames(40);
  ASSERT_TRUE(engine->holding());
  engine.engine.reset();
  EXPECT_EQ(counters(), countedBefore);
}

}  // namespace
}  // namespace pelloran::testing
