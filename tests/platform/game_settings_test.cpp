#include "platform/game_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelloran {
namespace {

TEST(GameSettings, DeliveredFileHasAnEmptyConfigAddressAndWebPagesOnly) {
  std::vector<std::string> problems;
  const GameSettings s = loadGameSettings(std::string(PELLORAN_CONTENT_DIR) + "/settings.json", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.configAddress, "");
  EXPECT_EQ(s.storePage.rfind("market://details?id=" + s.packageId, 0), 0u) << s.storePage;
  for (const std::string& page : {s.storeWebPage, s.privacyPage}) EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
}

TEST(GameSettings, MembersOfTheWrongTypeOrMissingKeepTheirDefaults) {
  std::vector<std::string> problems;
  const GameSettings s = readGameSettings(R"({"configAddress": 7, "privacyPage": "https://a.test/p", "extra": [1]})", problems);
  const GameSettings defaults;
  EXPECT_EQ(s.configAddress, defaults.configAddress);
  EXPECT_EQ(s.privacyPage, "https://a.test/p");
  EXPECT_EQ(s.shareMessage, defaults.shareMessage);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("configAddress"), std::string::npos);
}

TEST(GameSettings, BrokenTextGivesTheDefaultsAndOneLine) {
  for (const std::string& text : {std::string("{"), std::string("[1,2]"), std::string("\"x\""),
                                 std::string(10000, '[') + std::string(10000, ']')}) {
    std::vector<std::string> problems;
    const GameSettings s = readGameSettings(text, problems);
    EXPECT_EQ(s.storeWebPage, GameSettings{}.storeWebPage);
    EXPECT_EQ(problems.size(), 1u) << text.substr(0, 10);
  }
  std::vector<std::string> problems;
  loadGameSettings("no/such/settings.json", problems);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace pelloran
