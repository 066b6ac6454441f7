/*
 * Checks from two sides that the game's mutable statics can be captured, reset and restored as one
 * set. Two tests work on text: a scan of the headers yields member names, and each must have its
 * visit line in game_statics.cpp. The other three work on the live values through capture, restore
 * and resetToStartValues. Those values are shared by the whole process, so each of the three
 * begins with a reset and does not depend on which test ran before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game_script.h"
#include "game/core/game_statics.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// A file that cannot be opened gives an empty text, not an error, which is why the list is checked
// for being empty before it is searched.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "Class::member" for every mutable `static inline` data member declared in a header.
std::vector<std::string> mutableStaticsOf(const std::string& header) {
  // Runs from the type's name over any base list to its opening brace. A semicolon on the way
  // stops the match, so forward declarations do not count.
  static const std::regex owner(R"((?:class|struct)\s+(\w+)[^;{]*\{)");
  // The lookahead drops constants, and the ban on parentheses before the name drops functions. The
  // name is the last word before "=", ";" or "{", so a templated type in front of it does no harm.
  static const std::regex member(R"(static\s+inline\s+(?!constexpr|const\b)[^;=(){}]*?(\w+)\s*(?:=|;|\{))");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), member); it != std::sregex_iterator(); ++it) {
    const std::string before = header.substr(0, static_cast<std::size_t>(it->position()));
    std::string ownerName;
    // The last match wins: with two structs in a header, a member of the second gets the second's
    // name.
    for (auto o = std::sregex_iterator(before.begin(), before.end(), owner); o != std::sregex_iterator(); ++o)
      ownerName = (*o)[1];
    names.push_back(ownerName + "::" + (*it)[1].str());
  }
  return names;
}

// A static missing from the list would keep its value across a reset and leak into a replay's
// sandbox; the compiler cannot see that, so the sources are read.
TEST(GameStatics, EveryMutableStaticOfTheGameIsInTheList) {
  const std::filesystem::path root = std::filesystem::path(PELLORAN_TEST_DATA_DIR).parent_path();
  const std::string list = readText(root / "game/core/game_statics.cpp");
  ASSERT_FALSE(list.empty());
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
    if (entry.path().extension() != ".h") continue;
    for (const std::string& name : mutableStaticsOf(readText(entry.path()))) {
      ++found;
      // Compares plain text, so the list must spell an entry exactly as in
      // "visit(Global::world);", without a namespace or extra spaces.
      EXPECT_NE(list.find("visit(" + name + ");"), std::string::npos)
          << name << " (" << entry.path().filename().string() << ") is not in game_statics.cpp's list";
    }
  }
  // Without a lower bound, a pattern that matched nothing would leave the loop with nothing to
  // check and the test would pass.
  EXPECT_GE(found, 60) << "the scan no longer finds the statics it is meant to check";
}

TEST(GameStatics, TheScanSeesMembersAndSkipsConstants) {
  const std::string header = R"(struct Shown {
  static inline int plain = 0;
  static inline std::vector<Ref<GameObject>> handles;
  static inline constexpr int kLimit = 3;
  static inline const char* const kName = "x";
  static int declaredOnly();
};)";
  EXPECT_EQ(mutableStaticsOf(header), (std::vector<std::string>{"Shown::plain", "Shown::handles"}));
}

// The start values are the ones the headers declare, taken before anything could change them.
TEST(GameStatics, StartValuesAreTheDeclaredOnes) {
  Global::resetToStartValues();
  EXPECT_EQ(Global::retryCount1, 3);
  EXPECT_EQ(Global::retryCount3, 2);
  EXPECT_EQ(Global::AdGap2, 55.0f);
  EXPECT_EQ(Global::backFillAdGapToContinue, 180.0f);
  EXPECT_TRUE(Global::isFirstTime);
  EXPECT_EQ(Global::world, "N");
  EXPECT_EQ(GameScript::sceneName, "LEVEL_SELECT_new");
}

TEST(GameStatics, AResetAfterPlayingALevelBringsBackEveryStartValue) {
  Global::resetToStartValues();
  ASSERT_TRUE(GameStatics::capture() == GameStatics::startValues());
  {
    testing::HeadlessEngine engine;
    prepareGame(*engine);
    ASSERT_TRUE(engine->loadSceneNow("LEVEL2")) << engine->lastSceneError();
    engine.frames(30);
    // Changed by hand as well, so that the difference does not rest on what thirty frames of play
    // happen to touch: world goes from "N" to "D".
    Global::noOfTries = 4;
    Global::world = "D";
    EXPECT_FALSE(GameStatics::capture() == GameStatics::startValues()) << "playing a level changes statics";
    // Reset while the level is still loaded, since the engine lives until the end of this block.
    Global::resetToStartValues();
    EXPECT_TRUE(GameStatics::capture() == GameStatics::startValues());
  }
}

TEST(GameStatics, RestoreBringsBackACapturedPlay) {
  Global::resetToStartValues();
  Global::currentLevel = 7;
  Global::botList.resize(2);
  GameScript::isReplay = true;
  // The snapshot must keep its own values: the reset below wipes the live ones before restore
  // brings the 7 back.
  const GameStatics played = GameStatics::capture();
  Global::resetToStartValues();
  played.restore();
  EXPECT_EQ(Global::currentLevel, 7);
  EXPECT_EQ(Global::botList.size(), 2u);
  EXPECT_TRUE(GameScript::isReplay);
  EXPECT_TRUE(GameStatics::capture() == played);
  // Leaves the start values behind for whichever test runs next in this process.
  Global::resetToStartValues();
}

}  // namespace
}  // namespace pelloran
