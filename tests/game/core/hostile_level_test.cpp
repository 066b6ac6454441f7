// Level files a modder or a bad download could leave in a content folder: each is refused with
// one message naming the file and what is wrong, and the game goes on with the next level.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

namespace fs = std::filesystem;

// The expected text is searched for inside the error, so the wording around it may change without
// breaking a case.
struct HostileLevel {
  const char* what;
  std::string text;
  const char* expected;  // part of the error
};

/// Level 2's file with one part replaced.
std::string levelTwo(const std::string& counts, const std::string& pieces) {
  // Both parts are pasted in as raw text, so a case can contain numbers that no JSON writer would
  // produce, such as -1e400.
  return R"({"level": 2, "target": 1, )" + counts + R"(, "pieces": [)" + pieces + "]}";
}

// Valid halves of a level file: a case breaks one part and takes the other from here, so the error
// can only be about the broken part.
const std::string kBalls = R"("balls": 2)";
const std::string kPlank = R"({"kind": "plank_wood", "position": [7, -2.8]})";

class HostileLevelFile : public ::testing::TestWithParam<HostileLevel> {
 protected:
  /// A copy of the content folder without its art and sounds, which no case needs.
  HostileLevelFile() {
    // Works on a copy because each case overwrites a level file, and the real content folder must
    // stay as it is.
    for (const char* folder : {"levels", "scenes", "templates"})
      fs::copy(fs::path(PELLORAN_CONTENT_DIR) / folder, content.path() / folder, fs::copy_options::recursive);
  }
  TempDir content;
};

TEST_P(HostileLevelFile, IsRefusedAndTheGameGoesOn) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // engine reads it.
  std::ofstream(content.path() / "levels/2.json", std::ios::binary | std::ios::trunc) << GetParam().text;
  EngineConfig config;
  config.contentDir = content.str();
  HeadlessEngine engine(config);
  // Statics outlive the engine of the previous case, so they are cleared before the game is
  // prepared again.
  resetGameStatics();
  prepareGame(*engine);
  EXPECT_FALSE(engine->loadSceneNow(levelSceneName(2)));
  // Taken right after the refusal, before the load of level 3 can change the last error.
  const std::string error = engine->lastSceneError();
  EXPECT_NE(error.find("levels/2.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  // Level 3 is an untouched copy, so its load and the frames after it show that the refusal left
  // the engine usable.
  ASSERT_TRUE(engine->loadSceneNow(levelSceneName(3))) << engine->lastSceneError();
  engine.frames(30);
}

// The numbers sit just past a type's limits. 1e39 and 1e300 fit a double but not a float, and
// 1e400 does not even fit a double, so parsing fails. 4294967297 and 4294967298 are 2^32 + 1 and
// 2^32 + 2: cut to 32 bits they would become a valid 1 and 2, so the range has to be checked
// before narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLevelFile,
    ::testing::Values(
        HostileLevel{"far position", levelTwo(kBalls, R"({"kind": "plank_wood", "position": [1e39, 0]})"),
                     "position: the number 1e+39 is out of range"},
        HostileLevel{"huge rotation", levelTwo(kBalls, R"({"kind": "plank_wood", "rotation": 1e300})"),
                     "rotation: the number 1e+300 is out of range"},
        HostileLevel{"overflowing number", levelTwo(kBalls, R"({"kind": "plank_wood", "rotation": -1e400})"),
                     "number overflow"},
        HostileLevel{"wrapping ball count", levelTwo(R"("balls": 4294967297)", kPlank),
                     "\"balls\": the whole number 4294967297 is out of range"},
        HostileLevel{"wrapping level number",
                     R"({"level": 4294967298, "target": 1, "balls": 2, "pieces": [)" + kPlank + "]}",
                     "\"level\": the whole number 4294967298 is out of range"},
        HostileLevel{"body type out of range",
                     levelTwo(kBalls, R"({"kind": "plank_wood", "components": [{"type": "Rigidbody2D", "bodyType": 3}]})"),
                     "bodyType: expected one of the values from 0 to 2"},
        HostileLevel{"piece outside the templates", levelTwo(kBalls, R"({"kind": "../../levels/1"})"),
                     "\"kind\" must be the name of a pieces template"},
        HostileLevel{"deep scenery",
                     R"({"level": 2, "target": 1, "balls": 2, "scenery": )" + std::string(25000, '[') +
                         std::string(25000, ']') + "}",
                     "nested deeper than 64 levels"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the spaces of the description
      // are replaced.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
}  // namespace pelloran::testing
