// Every level's committed recording, played through the game as `--input` would play it: the
// clearing ones must store the level's stars, the losing one must end the level lost, and a
// replay must come out the same body for body.

#include <bit>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/fnv1a.h"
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
    Fnv1a64 hash;
    int bodies = 0;
    engine->forEachObject([&](GameObject& o) {
      if (!o.getComponent<Rigidbody2D>()) return;
      ++bodies;
      hash.addBytes(o.name());
      const Vec3 p = o.transform().worldPosition();
      hash.addWord(std::bit_cast<std::uint32_t>(p.x));
      hash.addWord(std::bit_cast<std::uint32_t>(p.y));
      hash.addWord(std::bit_cast<std::uint32_t>(o.transform().angleZDegrees()));
    });
    EXPECT_GT(bodies, 3);
    return hash.value();
  }

 private:
  int number;
  HeadlessEngine engine;
  const InputScript* input = nullptr;
  bool started = false;
};

/// A committed recording that clears a level, with the stars its header says the replay stores.
struct ClearingRecording {
  int level = 0;
  std::string file;
  int headerStars = -1;
};

void PrintTo(const ClearingRecording& recording, std::ostream* out) { *out << recording.file; }

/// The stars a solver-written header names ("# LEVEL11: cleared with 5 of 6 balls, 2 stars."), or -1.
int headerStars(const std::string& recording) {
  static const std::regex header(R"(^# LEVEL\d+: cleared with \d+ of \d+ balls, (\d) stars\.)");
  std::smatch match;
  return std::regex_search(recording, match, header) ? std::stoi(match[1]) : -1;
}

/// Every level<N>_clear.txt and level<N>_three_stars.txt in the recordings folder, by level.
std::vector<ClearingRecording> clearingRecordings() {
  static const std::regex name(R"(level(\d+)_(clear|three_stars)\.txt)");
  std::vector<ClearingRecording> found;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings")) {
    const std::string file = entry.path().filename().string();
    std::smatch match;
    if (!std::regex_match(file, match, name)) continue;
    found.push_back({std::stoi(match[1]), file, headerStars(readRecording(file))});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return std::tie(a.level, a.file) < std::tie(b.level, b.file); });
  return found;
}

class LevelClearRecording : public ::testing::TestWithParam<ClearingRecording> {};

TEST_P(LevelClearRecording, StoresTheStarsItsHeaderStates) {
  const ClearingRecording& c = GetParam();
  ASSERT_GE(c.headerStars, 1) << c.file << " has no solver header naming its stars";
  if (c.file.ends_with("_three_stars.txt")) {
    EXPECT_EQ(c.headerStars, 3) << c.file;
  }
  RecordedLevel play(c.level, c.file);
  ASSERT_TRUE(play.ready());
  play.playUntil([&] { return play.stars() > 0; });
  EXPECT_GE(Global::count, Global::target);
  EXPECT_EQ(play.stars(), c.headerStars) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelClearRecording, ::testing::ValuesIn(clearingRecordings()),
                         [](const ::testing::TestParamInfo<ClearingRecording>& param) {
                           std::string label = param.param.file.substr(0, param.param.file.size() - 4);
                           label[0] = 'L';
                           return label;
                         });

TEST(LevelRecording, EveryExistingLevelHasAClearingRecording) {
  std::set<int> recorded;
  for (const ClearingRecording& c : clearingRecordings()) recorded.insert(c.level);
  for (World world : {World::Forest, World::Desert, World::Snow}) {
    for (int level : levelsOfWorld(world)) {
      const std::string file = std::string(PELLORAN_CONTENT_DIR) + "/levels/" + std::to_string(level) + ".json";
      if (std::filesystem::exists(file)) {
        EXPECT_TRUE(recorded.contains(level)) << "level " << level << " has no clearing recording";
      }
    }
  }
}

TEST(LevelRecording, ThrowingEveryBallAwayLosesLevel2) {
  RecordedLevel play(2, "level2_all_balls_lost.txt");
  ASSERT_TRUE(play.ready());
  play.playUntil([] { return GameManager::gameState == GameState::Lost; });
  EXPECT_EQ(GameManager::gameState, GameState::Lost);
  EXPECT_EQ(Global::count, 0);
  EXPECT_EQ(Global::birdCount, Global::TotalbirdCount);
  EXPECT_EQ(play.stars(), 0);
}

// The keys and the pad pull through the slingshot's own pull, so either alone clears a level.
TEST(LevelRecording, Level2ClearsWithTheKeyboardAloneAndWithAGamepadAlone) {
  for (const char* file : {"level2_keyboard.txt", "level2_gamepad.txt"}) {
    RecordedLevel play(2, file);
    ASSERT_TRUE(play.ready()) << file;
    play.playUntil([&] { return play.stars() > 0; });
    EXPECT_GE(Global::count, Global::target) << file;
    EXPECT_EQ(Global::birdCount, 1) << file << ": one throw";
    EXPECT_EQ(play.stars(), 3) << file;
  }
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
