/*
 * Checks how levels are numbered and ordered, which retry threshold each level uses, and how the
 * game's settings are read from JSON. It needs no engine or scene. Settings go from
 * GameConfig::parse through copyToGlobal into the static members of Global, which the tests then
 * read. Those members outlive a test, so each test that writes them resets them before and after.
 */
#include <gtest/gtest.h>

#include <utility>

#include "game/core/game_config.h"
#include "game/core/global.h"
#include "game/core/levels.h"

namespace pelloran {
namespace {

TEST(Levels, DisplayNumbersAndSuccessors) {
  const std::pair<int, int> display[] = {{1, 1}, {12, 12}, {113, 13}, {150, 50}, {13, 1}, {24, 12},
                                         {213, 13}, {224, 24}, {25, 1}, {36, 12}};
  for (auto [level, shown] : display) EXPECT_EQ(displayNumber(level), shown) << level;
  // The pairs are the joints of the play order: 1 to 12, 113 to 150, 13 to 24, 213 to 224, then 25
  // to 36. That makes 50 + 24 + 12 = 86 levels.
  const std::pair<int, int> next[] = {{12, 113}, {150, 13}, {24, 213}, {224, 25}, {35, 36}, {1, 2}, {113, 114}};
  for (auto [level, after] : next) EXPECT_EQ(successorLevel(level), after) << level;
}

TEST(Levels, PlayOrderVisitsEveryLevelOnce) {
  int level = 1;
  int visited = 0;
  std::string order;
  while (isLevel(level)) {
    ++visited;
    level = successorLevel(level);
  }
  EXPECT_EQ(visited, 86);
  EXPECT_EQ(level, 37) << "36 is the last level";
  EXPECT_EQ(levelsOfWorld(World::Forest).size(), 50u);
  EXPECT_EQ(levelsOfWorld(World::Desert).size(), 24u);
  EXPECT_EQ(levelsOfWorld(World::Snow).size(), 12u);
  // These numbers lie just outside the ranges, such as 112 and 151 on either side of 113 to 150.
  for (int missing : {0, 37, 112, 151, 212, 225}) EXPECT_FALSE(isLevel(missing)) << missing;
}

TEST(Levels, SceneNamesAndKeys) {
  EXPECT_EQ(levelSceneName(113), "LEVEL113");
  EXPECT_EQ(levelFromSceneName("LEVEL7"), 7);
  // A leading zero is refused, so a level is not found under two scene names.
  EXPECT_EQ(levelFromSceneName("LEVEL07"), std::nullopt);
  EXPECT_EQ(levelFromSceneName("LEVEL_SELECT_new"), std::nullopt);
  EXPECT_EQ(levelStarsKey(113), "level113");
}

TEST(Global, RetryThresholdByLevelBand) {
  Global::resetToStartValues();
  // Four different values, so the result tells which threshold was picked. The pairs sit on the
  // edges of the bands: 120 still uses the first and 121 the second, 140 the second and 141 the
  // third.
  Global::retryCount1 = 11;
  Global::retryCount2 = 22;
  Global::retryCount3 = 33;
  Global::retryCount4 = 44;
  const std::pair<int, int> cases[] = {{1, 11}, {120, 11}, {121, 22}, {140, 22}, {141, 33}, {150, 33},
                                       {213, 44}, {13, 44}, {36, 44}};
  for (auto [level, expected] : cases) EXPECT_EQ(Global::retryCountForLevel(level), expected) << level;
  Global::resetToStartValues();
}

TEST(GameConfig, RetryCountsFromTheServerAreHeldToASaneRange) {
  // Out-of-range counts are not an error: parsing succeeds, and the copied value is held between 0
  // and 1000.
  const std::pair<const char*, int> cases[] = {
      {R"({"retryCount1": 2147483647})", 1000}, {R"({"retryCount1": -5})", 0}, {R"({"retryCount1": 7})", 7}};
  for (const auto& [text, expected] : cases) {
    Global::resetToStartValues();
    std::string error;
    auto config = GameConfig::parse(text, error);
    ASSERT_TRUE(config) << error;
    config->copyToGlobal();
    EXPECT_EQ(Global::retryCount1, expected) << text;
  }
  Global::resetToStartValues();
}

TEST(GameConfig, MissingMembersCountZeroAndTheWholeRecordIsCopied) {
  Global::resetToStartValues();
  std::string error;
  // The other members are absent, and copying must write them as zero instead of skipping them.
  auto config = GameConfig::parse(R"({"retryCount1": 5})", error);
  ASSERT_TRUE(config) << error;
  config->copyToGlobal();
  EXPECT_EQ(Global::retryCount1, 5);
  EXPECT_EQ(Global::retryCount2, 0);
  EXPECT_EQ(Global::retryCount4, 0);
  EXPECT_EQ(Global::AdGap1, 0.0f);
  EXPECT_EQ(Global::backFillAdGapToContinue, 0.0f);
  Global::resetToStartValues();
}

TEST(GameConfig, FullDocumentAndRefusedShapes) {
  std::string error;
  auto config = GameConfig::parse(
      R"({"adGap1": 70, "adGap2": 65, "adGap3": 40, "adGap4": 45, "const1": 12.5, "retryCount1": 4,
          "retryCount2": 4, "retryCount3": 3, "retryCount4": 1, "backFillAds": true, "bannerLevel": 3,
          "backFillAdGap": 90, "backFillAdGapToContinue": 200})",
      error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->adGap1, 70);
  EXPECT_FLOAT_EQ(config->const1, 12.5f);
  EXPECT_EQ(config->backFillAdGapToContinue, 200);
  const std::string deep = R"({"adGap1": )" + std::string(30000, '[') + std::string(30000, ']') + "}";
  // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and -2147483649 is one below the
  // smallest 32-bit integer. 1e39 is too large for a float, 1e400 even for a double.
  for (const std::string& bad : {std::string("[1, 2]"), std::string("not json"), std::string(R"({"adGap1": "soon"})"),
                                 std::string(R"({"backFillAds": 1})"), std::string(R"({"adGap1": 4294967297})"),
                                 std::string(R"({"retryCount1": -2147483649})"), std::string(R"({"const1": 1e39})"),
                                 std::string(R"({"const1": 1e400})"), deep}) {
    // Emptied each time so that the text checked below comes from this document and not from an
    // earlier one.
    error.clear();
    EXPECT_FALSE(GameConfig::parse(bad, error)) << bad.substr(0, 40);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace pelloran
