/*
 * Clicks the main menu's link buttons in a headless engine and checks the engine log and the
 * notice shown after sharing. A test first calls start() with its own settings JSON, which goes to
 * a file before the engine is built and the menu scene loaded. After that click() presses a button
 * and runs one frame, and logged() counts exact log lines. The game's statics are reset on both
 * sides of a test so that none leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// The main menu's share, rate and privacy buttons, with settings of the test's own.
class ShareAndRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    registerGameComponents();
  }
  void TearDown() override { resetGameStatics(); }

  void start(const std::string& settingsJson) {
    EngineConfig config;
    config.settingsFile = settingsDir.str() + "/settings.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine is given its path.
    std::ofstream(config.settingsFile) << settingsJson;
    engine = std::make_unique<testing::HeadlessEngine>(config);
    ASSERT_TRUE((*engine)->loadSceneNow(kMainMenuScene)) << (*engine)->lastSceneError();
    engine->frames(1);
  }
  // The result is dereferenced at once, so the path has to name an existing object below Links.
  GameObject& links(const std::string& path) { return *(*engine)->find("Canvas")->findPath("UIComponents/Links/" + path); }
  void click(const char* button) {
    links(button).getComponent<UIButton>()->click();
    engine->frames(1);
  }
  int logged(const std::string& line) {
    const auto& lines = (*engine)->log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  testing::TempDir settingsDir;
  // Held by pointer because the settings file must exist before construction. Declared after
  // settingsDir, so the engine is destroyed before the directory object.
  std::unique_ptr<testing::HeadlessEngine> engine;
};

TEST_F(ShareAndRateTest, SharingCopiesTheMessageAndSaysSoForAMoment) {
  start(R"({"shareMessage": "Play Pelloran: https://pelloran.example/get"})");
  GameObject& notice = links("Copied");
  EXPECT_FALSE(notice.activeSelf());
  click("Share");
  EXPECT_EQ(logged("share: Play Pelloran: https://pelloran.example/get"), 1);
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_EQ(links("Copied/Text").getComponent<UILabel>()->text, "Play Pelloran: https://pelloran.example/get");
  engine->seconds(1.5f);
  click("Share");  // shared again: copied again, and the notice stays its full time from now
  EXPECT_EQ(logged("share: Play Pelloran: https://pelloran.example/get"), 2);
  // This is 2.5 s after the first click but 1.0 s after the second; the later check comes 2.2 s
  // after the second.
  engine->seconds(1.0f);
  EXPECT_TRUE(notice.activeSelf());
  engine->seconds(1.2f);
  EXPECT_FALSE(notice.activeSelf());
}

TEST_F(ShareAndRateTest, RateAndPrivacyOpenOnlyWebAddresses) {
  start(R"({"storePage": "market://details?id=org.pelloran.game",
            "storeWebPage": "https://store.example/pelloran", "privacyPage": "https://pelloran.example/privacy"})");
  click("Rate");
  EXPECT_EQ(logged("link: https://store.example/pelloran"), 1);  // the phone form opens its web page
  click("Privacy");
  EXPECT_EQ(logged("link: https://pelloran.example/privacy"), 1);

  // Replaces the running engine: the new one is constructed first, then the assignment destroys
  // the old one, so references into the first scene end here.
  start(R"({"privacyPage": "javascript:void"})");
  click("Privacy");
  EXPECT_TRUE((*engine)->log().contains("link: not opened"));
  EXPECT_FALSE((*engine)->log().contains("link: javascript"));
}

}  // namespace
}  // namespace pelloran
