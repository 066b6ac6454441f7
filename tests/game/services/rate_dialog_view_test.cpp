// The rating prompt as the demonstration scene's ad controller opens it: only once its own
// conditions are met, never again after "never", and "rate now" goes to the store page.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/text/rate_prompt_texts.h"
#include "platform/rating/rate_prompt.h"
#include "tests/game/services/filling_services.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kDialog = "Platform services/Rate prompt/Shade/Card";

class RateDialogTest : public ::testing::Test {
 protected:
  /// One start of the game in the demonstration scene, `days` after the first.
  bool start(int days) {
    resetGameStatics();
    engine = std::make_unique<HeadlessEngine>(config());
    prepareGame(**engine);
    ServicesSettings settings = fillingServices();
    settings.rating = RatingSettings{3, 1, 0};
    ServicesHost::configure(**engine, settings);
    (*engine)->store().setInt("rating.since", (*engine)->store().getInt("rating.since", today()) - days);
    EXPECT_TRUE((*engine)->loadSceneNow("Implementation"));
    engine->frames(2);
    return (*engine)->find(kDialog) != nullptr;
  }
  void TearDown() override {
    engine.reset();
    resetGameStatics();
  }
  EngineConfig config() {
    EngineConfig c;
    c.dataDir = data.str();
    c.language = language;
    return c;
  }
  static int today() { return static_cast<int>(systemWallClock() / (24 * 3600)); }
  void choose(const char* button) {
    (*engine)->find(std::string(kDialog) + "/" + button)->getComponent<UIButton>()->click();
    engine->frames(1);
  }
  bool logged(const std::string& line) {
    const auto& lines = (*engine)->log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::string label(const std::string& path) {
    return (*engine)->find(std::string(kDialog) + "/" + path)->getComponent<UILabel>()->text;
  }

  TempDir data;
  std::string language;
  std::unique_ptr<HeadlessEngine> engine;
};

TEST_F(RateDialogTest, AsksOnTheThirdSessionAfterADayAndNeverAgainAfterNever) {
  EXPECT_FALSE(start(0));
  EXPECT_FALSE(start(0)) << "two sessions";
  // The install day moved a day back: the third session may ask.
  ASSERT_TRUE(start(1));
  choose("Never");
  EXPECT_FALSE((*engine)->find(kDialog));
  EXPECT_FALSE(start(5));
  EXPECT_FALSE(start(5));
}

TEST_F(RateDialogTest, RateNowOpensTheStorePage) {
  start(0);
  start(0);
  ASSERT_TRUE(start(1));
  choose("Rate now");
  EXPECT_TRUE(logged("Rate: would open https://play.google.com/store/apps/details?id=org.pelloran.game"));
  EXPECT_FALSE(start(3)) << "rated";
}

TEST_F(RateDialogTest, AsksInThePlayersLanguage) {
  language = "de";
  start(0);
  start(0);
  ASSERT_TRUE(start(1));
  EXPECT_EQ(label("Title"), ratePromptTitleText(CatalogueLanguage::German));
  EXPECT_EQ(label("Text"), ratePromptBodyText(CatalogueLanguage::German));
  EXPECT_EQ(label("Rate now/Rate now text"), "jetzt bewerten");
  EXPECT_EQ(label("Later/Later text"), "später");
  EXPECT_EQ(label("Never/Never text"), "nie");
}

}  // namespace
}  // namespace pelloran::testing
