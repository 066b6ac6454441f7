/*
 * Checks how game settings are read from JSON: usable members are taken, unusable ones keep their
 * defaults and add a line to `problems`. The first test reads the delivered settings.json through
 * loadGameSettings; the others mainly hand literal text to readGameSettings. Expected defaults
 * come from default-constructed settings rather than copied values, so a changed default needs no
 * edit here. The number of problems is checked as well as the values, because each mistake should
 * be reported once.
 */
#include "platform/game_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelloran {
namespace {

TEST(GameSettings, DeliveredFileHasAnEmptyConfigAddressAndWebPagesOnly) {
  std::vector<std::string> problems;
  const GameSettings s = loadGameSettings(std::string(PELLORAN_CONTENT_DIR) + "/settings.json", problems);
  // front() on an empty vector would be undefined, but a gtest message is evaluated only when the
  // check fails, which here means there is a problem to print.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.configAddress, "");
  // rfind with position 0 can match only at the start, so a result of 0 means "starts with".
  EXPECT_EQ(s.storePage.rfind("market://details?id=" + s.packageId, 0), 0u) << s.storePage;
  for (const std::string& page : {s.storeWebPage, s.privacyPage}) EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
}

TEST(GameSettings, MembersOfTheWrongTypeOrMissingKeepTheirDefaults) {
  std::vector<std::string> problems;
  // Three cases in one text: configAddress has the wrong type and is reported, shareMessage is
  // missing and keeps its default silently, and the unknown "extra" is passed over silently. Hence
  // exactly one problem.
  const GameSettings s = readGameSettings(R"({"configAddress": 7, "privacyPage": "https://a.test/p", "extra": [1]})", problems);
  const GameSettings defaults;
  EXPECT_EQ(s.configAddress, defaults.configAddress);
  EXPECT_EQ(s.privacyPage, "https://a.test/p");
  EXPECT_EQ(s.shareMessage, defaults.shareMessage);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("configAddress"), std::string::npos);
}

TEST(GameSettings, TheAdsMemberSetsTheNetworks) {
  std::vector<std::string> problems;
  const GameSettings s = readGameSettings(
      R"({"ads": {"noAds": true, "networks": {"AdMob": {"failToLoad": true}, "AppLovin": {"fillRate": 3}}}})", problems);
  EXPECT_TRUE(s.ads.noAds);
  // The text names two networks, yet all five remain: AdMob is changed in place at index 0 and
  // AppLovin is looked up at index 4.
  ASSERT_EQ(s.ads.networks.size(), 5u);
  EXPECT_TRUE(s.ads.networks[0].failToLoad);
  EXPECT_FLOAT_EQ(s.ads.networks[4].fillRate, AdSettings::defaults().networks[4].fillRate)
      << "out of range: the default stays";
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("AppLovin"), std::string::npos);
}

TEST(GameSettings, RatingAndGameServiceMembers) {
  std::vector<std::string> problems;
  const GameSettings s = readGameSettings(
      R"({"rating": {"sessionsBeforePrompt": 1, "daysBeforePrompt": -2}, "gameServices": {"loginSucceeds": false}})",
      problems);
  EXPECT_EQ(s.rating.sessionsBeforePrompt, 1);
  // The refused -2 does not spoil its neighbour: sessionsBeforePrompt from the same object is
  // still taken.
  EXPECT_EQ(s.rating.daysBeforePrompt, RatingSettings{}.daysBeforePrompt) << "out of range: the default stays";
  EXPECT_FALSE(s.gameServices.loginSucceeds);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("daysBeforePrompt"), std::string::npos);
  std::vector<std::string> wrongShape;
  readGameSettings(R"({"rating": 3})", wrongShape);
  EXPECT_EQ(wrongShape.size(), 1u);
}

TEST(GameSettings, BrokenTextGivesTheDefaultsAndOneLine) {
  // In turn: an unclosed object, valid JSON that is an array, valid JSON that is a string, and
  // brackets nested 10,000 deep, which could exhaust the stack of a recursive reader without a
  // depth limit. The failure message prints only ten characters because the last text has 20,000.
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

TEST(GameSettings, AnObjectNestedPastEightLevelsIsRefusedWhole) {
  const std::string eight = R"({"ads": {"a": {"b": {"c": {"d": {"e": {"f": {"g": 1}}}}}}}})";
  std::vector<std::string> problems;
  readGameSettings(eight, problems);
  // The made-up members may be reported for other reasons, so only a complaint about nesting
  // counts as a failure here.
  for (const std::string& problem : problems) EXPECT_EQ(problem.find("nested"), std::string::npos) << problem;
  problems.clear();
  // The outer object and the array add two levels to the eight, which makes ten. The one problem
  // must be about the depth, with none from the members inside.
  readGameSettings(R"({"privacyPage": "https://a.test/p", "x": [)" + eight + "]}", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("nested too deeply"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace pelloran
