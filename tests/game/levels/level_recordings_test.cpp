// Every level's committed recording, played through the game as `--input` would play it: the
// clearing ones must store the level's stars, the losing one must end the level lost, and a
// replay must come out the same body for body.

#include <bit>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

constexpr long kFrameLimit = 60L * 90;

std::string readRecording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One level played from a fresh game with a recording replayed from its first frame.
class RecordedLevel {
 public:
  RecordedLevel(int level, const std::string& recording) : number(level) {
    resetGameStatics();
    // Level 1 is played as a replay of it is: its tutorial already seen.
    if (level == 1) Global::tutorialDisplaye = true;
    prepareGame(*engine);
    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(readRecording(recording), error);
    EXPECT_TRUE(script) << recording << ": " << error;
    if (!script) return;
    input = script.get();
    engine->playInput(std::move(script));
    started = engine->loadSceneNow(levelSceneName(level));
    EXPECT_TRUE(started) << engine->lastSceneError();
  }

  bool ready() const { return started; }
  Engine& game() { return *engine; }
  int stars() { return engine->store().getInt(levelStarsKey(number)); }

  /// Plays until the recording is over and `done` holds, or the frame limit.
  template <class Done>
  void playUntil(Done done) {
    for (long frame = 0; frame < kFrameLimit; ++frame) {
      if (input->finished() && done()) return;
      engine.frames(1);
    }
  }

  /// A hash of every body's name, position and rotation, bit for bit.
  std::uint64_t bodiesHash() {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    int bodies = 0;
    engine->forEachObject([&](GameObject& o) {
      if (!o.getComponent<Rigidbody2D>()) return;
      ++bodies;
      for (char c : o.name()) mix(static_cast<unsigned char>(c));
      const Vec3 p = o.transform().worldPosition();
      mix(std::bit_cast<std::uint32_t>(p.x));
      mix(std::bit_cast<std::uint32_t>(p.y));
      mix(std::bit_cast<std::uint32_t>(o.transform().angleZDegrees()));
    });
    EXPECT_GT(bodies, 3);
    return hash;
  }

 private:
  int number;
  HeadlessEngine engine;
  const InputScript* input = nullptr;
  bool started = false;
};

struct ClearingRecording {
  int level;
  const char* file;
};

class LevelClearRecording : public ::testing::TestWithParam<ClearingRecording> {};

TEST_P(LevelClearRecording, StoresTheLevelsStars) {
  const ClearingRecording& c = GetParam();
  RecordedLevel play(c.level, c.file);
  ASSERT_TRUE(play.ready());
  play.playUntil([&] { return play.stars() > 0; });
  EXPECT_GE(Global::count, Global::target);
  EXPECT_GE(play.stars(), 1);
  EXPECT_LE(play.stars(), 3);
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelClearRecording,
                         ::testing::Values(ClearingRecording{1, "level1_clear.txt"},
                                           ClearingRecording{2, "level2_clear.txt"},
                                           ClearingRecording{3, "level3_clear.txt"},
                                           ClearingRecording{4, "level4_clear.txt"},
                                           ClearingRecording{5, "level5_clear.txt"},
                                           ClearingRecording{6, "level6_clear.txt"},
                                           ClearingRecording{7, "level7_clear.txt"},
                                           ClearingRecording{8, "level8_clear.txt"},
                                           ClearingRecording{9, "level9_clear.txt"},
                                           ClearingRecording{10, "level10_clear.txt"},
                                           ClearingRecording{11, "level11_clear.txt"},
                                           ClearingRecording{12, "level12_clear.txt"}),
                         [](const ::testing::TestParamInfo<ClearingRecording>& param) {
                           return "Level" + std::to_string(param.param.level);
                         });

TEST(LevelRecording, ThrowingEveryBallAwayLosesLevel2) {
  RecordedLevel play(2, "level2_all_balls_lost.txt");
  ASSERT_TRUE(play.ready());
  play.playUntil([] { return GameManager::gameState == GameState::Lost; });
  EXPECT_EQ(GameManager::gameState, GameState::Lost);
  EXPECT_EQ(Global::count, 0);
  EXPECT_EQ(Global::birdCount, Global::TotalbirdCount);
  EXPECT_EQ(play.stars(), 0);
}

TEST(LevelRecording, ReplayingLevel2EndsWithTheSameBodies) {
  const auto run = [] {
    RecordedLevel play(2, "level2_clear.txt");
    EXPECT_TRUE(play.ready());
    // Well past the clear, so the fall and the shards are part of what is compared.
    for (int frame = 0; frame < 600; ++frame) play.game().runFrame();
    EXPECT_GE(Global::count, Global::target);
    return play.bodiesHash();
  };
  const std::uint64_t first = run();
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace pelloran::testing
