// The house ads as drawn over the game: the interstitial's late close button, the rewarded
// video's countdown, the banner strip where it was asked for, and the debug panel that alone
// names the serving network.

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kInterstitial = "Platform services/Ad overlay/Interstitial";
constexpr const char* kVideo = "Platform services/Ad overlay/Rewarded video";
constexpr const char* kDebugLines = "Platform services/Ad debug log/Panel/Lines";

class AdOverlayViewTest : public ServicesLevelTest {
 protected:
  // Every network fills, and the close wait is cut to two seconds to keep the tests short. The
  // settings go in before the scene loads, and the seconds run afterwards give the ads time to
  // load, so the first press finds one ready.
  void open(bool debug) {
    ServicesSettings settings = withEmptyNetworks({});
    settings.ads.debug = debug;
    settings.ads.interstitialCloseSeconds = 2.0f;
    configure(settings);
    ASSERT_TRUE(engine->loadSceneNow("Implementation")) << engine->lastSceneError();
    engine.seconds(kAllLoadedSeconds);
  }
  void press(const std::string& button) {
    engine->find("Canvas/Panel/" + button)->getComponent<UIButton>()->click();
    engine.frames(1);
  }
  // A path that finds nothing gives "(hidden)", which equals no expected text, so the check fails
  // with a readable message instead of a null dereference.
  std::string text(const std::string& path) {
    GameObject* o = engine->find(path);
    return o ? o->getComponent<UILabel>()->text : "(hidden)";
  }
};

TEST_F(AdOverlayViewTest, InterstitialCloseButtonComesAfterItsWaitAndNoNetworkIsNamed) {
  open(false);
  press("Interstitial");
  ASSERT_TRUE(engine->find(kInterstitial));
  EXPECT_FALSE(engine->find(std::string(kInterstitial) + "/Close"));
  EXPECT_EQ(text(std::string(kInterstitial) + "/Wait"), "2");
  EXPECT_FALSE(engine->find(kDebugLines)) << "the network shows only with the debug flag";
  // 2.1 s is just past the two-second wait set in open(), so the button that was absent above must
  // now exist.
  engine.seconds(2.1f);
  GameObject* close = engine->find(std::string(kInterstitial) + "/Close");
  ASSERT_TRUE(close);
  close->getComponent<UIButton>()->click();
  engine.frames(1);
  EXPECT_FALSE(engine->find(kInterstitial));
}

TEST_F(AdOverlayViewTest, TheAdTakesTheTapsMeantForWhatIsUnderIt) {
  open(false);
  // The taps go through the engine's pointer input at the button's centre. Calling click(), as
  // press() does, would reach the button whatever lay over it and prove nothing here.
  const Vec2 bannerButton = engine->find("Canvas/Panel/Banner")->getComponent<UIRect>()->screenRect().center();
  const auto tap = [&] {
    engine->input().pressPointer(bannerButton);
    engine.frames(1);
    engine->input().releasePointer(bannerButton);
    engine.frames(2);
  };
  // A control without any ad: it shows that the point really hits the button, so the missing
  // banner at the end can be put down to the ad.
  tap();
  ASSERT_TRUE(ads().banner()) << "the tap lands on the panel's banner button";
  // The banner is taken away first, so one seen after the second tap could have come only from
  // that tap.
  press("Hide banner");
  press("Interstitial");
  tap();
  EXPECT_TRUE(ads().overlay());
  EXPECT_FALSE(ads().banner()) << "the button under the ad was not pressed";
}

TEST_F(AdOverlayViewTest, VideoCountsDownToItsReward) {
  open(false);
  press("Rewarded");
  EXPECT_EQ(text(std::string(kVideo) + "/Countdown"), "Reward in 2 s");
  engine.seconds(1.1f);
  // After 1.1 s about 0.9 s is left and the label reads 1, so the remaining time is rounded up; a
  // further second passes the end of the video.
  EXPECT_EQ(text(std::string(kVideo) + "/Countdown"), "Reward in 1 s");
  engine.seconds(1.0f);
  EXPECT_FALSE(engine->find(kVideo)) << "the video closes itself at its end";
}

TEST_F(AdOverlayViewTest, BannerStripTakesItsPlaceAndSize) {
  open(false);
  press("Banner");
  GameObject* strip = engine->find("Platform services/Ad banner/Banner");
  ASSERT_TRUE(strip);
  const DesignRect smart = strip->getComponent<UIRect>()->screenRect();
  EXPECT_NEAR(smart.size().y, 70.0f, 0.5f);
  // Screen y grows upwards, so a strip at the bottom has its lower edge at zero.
  EXPECT_NEAR(smart.min.y, 0.0f, 0.5f) << "at the bottom";
  EXPECT_GT(smart.size().x, 1000.0f) << "a smart banner spans the screen";
  press("Hide banner");
  EXPECT_FALSE(engine->find("Platform services/Ad banner/Banner"));
}

TEST_F(AdOverlayViewTest, DebugPanelNamesTheServingNetworkAndTheClose) {
  open(true);
  press("First network");
  // The panel holds other lines too, so the text is searched for this one; the panel's whole
  // content is added to the failure message.
  EXPECT_NE(text(kDebugLines).find("Interstitial shown from: AdMob"), std::string::npos) << text(kDebugLines);
  engine.seconds(2.1f);
  engine->find(std::string(kInterstitial) + "/Close")->getComponent<UIButton>()->click();
  engine.frames(2);
  // The trailing space belongs to the logged text and has to match.
  EXPECT_NE(text(kDebugLines).find("Interstitial closed from: AdMob -> Resume Game "), std::string::npos)
      << text(kDebugLines);
}

}  // namespace
}  // namespace pelloran::testing
