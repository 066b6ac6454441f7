// The smaller ad components: the launch interstitial, the button glue, the simpler ad
// controller and the demonstration panel.

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/services/ads_manager.h"
#include "game/services/call_ads.h"
#include "game/services/implementation.h"
#include "platform/notifications/local_notifications.h"
#include "platform/rating/rate_prompt.h"
#include "tests/game/services/filling_services.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

// The smallest menu that can show a launch ad: an ad controller from the template and an object
// with the AdLaunch component.
constexpr const char* kMenuWithLaunchAd = R"({"objects": [
    {"template": "AdScript"}, {"name": "Launch", "components": [{"type": "AdLaunch"}]}]})";

class SecondaryAdsTest : public ServicesLevelTest {
 protected:
  void loadMenu(const char* text = kMenuWithLaunchAd) {
    // The text is loaded under the main menu's scene name. A failed assertion returns only from
    // this helper, so the calling test would still go on.
    ASSERT_TRUE(engine->loadSceneFromText(kMainMenuScene, text, "menu.json")) << engine->lastSceneError();
  }
};

TEST_F(SecondaryAdsTest, LaunchInterstitialOnTheFirstMainMenuOnlyEvenWhenNoneWasReady) {
  configure(fillingServices());
  loadMenu();
  engine.frames(1);
  EXPECT_FALSE(Global::isFirstTime);
  EXPECT_TRUE(Global::isLaunchAdDisplayed) << "set although nothing had loaded yet";
  EXPECT_FALSE(ads().overlay());

  // By now the networks have had time to load, so the second menu showing no overlay comes from
  // the spent launch, not from a lack of ads.
  engine.seconds(kAllLoadedSeconds);
  loadMenu();
  engine.frames(2);
  EXPECT_FALSE(ads().overlay()) << "the launch is over for this process";
}

TEST_F(SecondaryAdsTest, LaunchInterstitialShowsTheFirstNetworkWhenItIsReady) {
  configure(fillingServices());
  // This scene has an ad controller but no AdLaunch, so ads can load while the one launch attempt
  // is still unused.
  ASSERT_TRUE(engine->loadSceneFromText("Splash", R"({"objects": [{"template": "AdScript"}]})", "splash.json"));
  engine.seconds(kAllLoadedSeconds);
  loadMenu();
  engine.frames(1);
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->network, "AdMob");
}

// Escape over the launch ad closes the ad; only the next one asks whether to quit.
TEST_F(SecondaryAdsTest, TheBackKeyClosesTheLaunchAdBeforeTheMenuBehindIt) {
  // The empty list leaves the networks filling; the helper is called for its shorter times, above
  // all the one second before an interstitial can be closed.
  configure(withEmptyNetworks({}));
  ASSERT_TRUE(engine->loadSceneFromText("Splash", R"({"objects": [{"template": "AdScript"}]})", "splash.json"));
  engine.seconds(kAllLoadedSeconds);
  // The committed menu scene is needed here, since the stub text has no Canvas with an Exit Panel.
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene)) << engine->lastSceneError();
  engine.frames(1);
  ASSERT_TRUE(ads().overlay());
  const auto exitAsked = [&] { return engine->find("Canvas")->findPath("Exit Panel")->activeInHierarchy(); };
  const auto back = [&] {
    engine->input().pressBack();
    engine.frames(2);
  };
  back();
  EXPECT_TRUE(ads().overlay()) << "its close button is not up yet";
  EXPECT_FALSE(exitAsked());
  // Together with the frames already run this passes the one-second close delay, so the same key
  // that did nothing before now closes the ad.
  engine.seconds(1.2f);
  back();
  EXPECT_FALSE(ads().overlay());
  EXPECT_FALSE(exitAsked());
  back();
  EXPECT_TRUE(exitAsked());
}

TEST_F(SecondaryAdsTest, LaunchWithoutAnAdControllerLeavesTheFlagClear) {
  configure(fillingServices());
  loadMenu(R"({"objects": [{"name": "Launch", "components": [{"type": "AdLaunch"}]}]})");
  engine.frames(2);
  // The launch counts as used even without a controller to ask, but the displayed flag is set only
  // when there is one, as in the first test above.
  EXPECT_FALSE(Global::isFirstTime);
  EXPECT_FALSE(Global::isLaunchAdDisplayed);
}

TEST_F(SecondaryAdsTest, SkipVideoButtonHidesTheBannerThenOffersTheSkip) {
  configure(fillingServices());
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  CallAds& buttons = engine->createObject("Buttons").addComponent<CallAds>();
  buttons.showBanner();
  // showBanner defers its request, so the check must come before any frame runs.
  EXPECT_FALSE(ads().banner()) << "the banner comes on the next frame";
  engine.frames(2);
  ASSERT_TRUE(ads().banner());
  buttons.watchSkipVideo();
  EXPECT_FALSE(ads().banner());
  ASSERT_TRUE(ads().overlay());
  // Only the extra-ball offer sets this flag; the skip offer leaves it false while still moving
  // the level to Rewared_Video_Started.
  EXPECT_FALSE(AdScript::hideSkipRewardBtn);
  EXPECT_EQ(GameManager::gameState, GameState::Rewared_Video_Started);
}

TEST_F(SecondaryAdsTest, AdsManagerVideoGrantsNothingAndItsBannerIsAtTheTop) {
  configure(fillingServices());
  loadLevel(2);
  // Added before the wait, so the component has started and the networks have loaded by the time
  // its video is asked for.
  AdsManager& manager = engine->createObject("Ads manager").addComponent<AdsManager>();
  engine.seconds(kAllLoadedSeconds);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  manager.ShowRewardedVideo();
  ASSERT_TRUE(ads().overlay());
  EXPECT_TRUE(until([&] { return !ads().overlay(); })) << "the video plays to its end";
  // Two more frames give a late reward the chance to show up before the state is checked. Through
  // AdScript, a completed video would have left RewardedBall.
  engine.frames(2);
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  EXPECT_FALSE(AdScript::continueReward);

  manager.ShowBannerAdmob();
  ASSERT_TRUE(ads().banner());
  EXPECT_EQ(ads().banner()->position, BannerPosition::Top);
  EXPECT_EQ(ads().banner()->type, BannerType::Standard);
  EXPECT_FALSE(AdsManager::Instance);
}

TEST_F(SecondaryAdsTest, TheGameStartAsksForARatingWhenItMayAndKeepsOneStartUpReminder) {
  ServicesSettings settings = fillingServices();
  // One session and no day to wait, against three sessions and one day in the rating dialog's
  // tests, so the prompt may open at the very first start.
  settings.rating = RatingSettings{1, 0, 0};
  configure(settings);
  ASSERT_TRUE(engine->loadSceneNow("Splash")) << engine->lastSceneError();
  engine.frames(2);
  EXPECT_TRUE(engine->find("Platform services/Rate prompt/Shade/Card")) << "the first session may ask";
  // The ad controller and the ad manager both schedule the reminder as their scene starts.
  EXPECT_EQ(ServicesHost::of(*engine).notifications().pending().size(), 1u);
  // The splash scene moves on to the main menu by itself. The count is then checked again, because
  // a second scene start must replace the reminder and not add another.
  ASSERT_TRUE(until([&] { return engine->activeSceneName() == kMainMenuScene; }));
  engine.frames(2);
  EXPECT_EQ(ServicesHost::of(*engine).notifications().pending().size(), 1u);
}

class ImplementationTest : public ServicesLevelTest {
 protected:
  // These helpers look the object up on each call and dereference the result, so the
  // Implementation scene must be loaded first.
  Implementation& panel() { return *engine->find("Canvas/Panel")->getComponent<Implementation>(); }
  UIButton& button(const char* name) { return *engine->find(std::string("Canvas/Panel/") + name)->getComponent<UIButton>(); }
  std::string coinsShown() { return engine->find("Canvas/Panel/Coins")->getComponent<UILabel>()->text; }
};

TEST_F(ImplementationTest, ButtonsFollowTheAdsAndAWatchedVideoPaysCoins) {
  // With four networks empty only the fifth can serve, which is why the overlay below must name
  // AppLovin.
  configure(withEmptyNetworks({"AdMob", "EngineAds", "IronSource", "Facebook"}));
  ASSERT_TRUE(engine->loadSceneNow("Implementation")) << engine->lastSceneError();
  engine.frames(1);
  EXPECT_EQ(coinsShown(), "0");
  EXPECT_FALSE(button("Interstitial").interactable) << "nothing has loaded yet";
  EXPECT_FALSE(button("Rewarded").interactable);
  engine.seconds(kAllLoadedSeconds);
  EXPECT_TRUE(button("Interstitial").interactable) << "the fifth network has one";
  EXPECT_TRUE(button("Rewarded").interactable);

  button("Rewarded").click();
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->network, "AppLovin");
  EXPECT_TRUE(until([&] { return !ads().overlay(); }));
  engine.frames(1);
  EXPECT_EQ(panel().coins, 100);
  EXPECT_EQ(coinsShown(), "100");

  // The first video has been used up, so the networks get time to load another before the second
  // click.
  engine.seconds(kAllLoadedSeconds);
  button("Rewarded").click();
  engine.frames(1);
  // Closed after one frame, well before the two seconds the video lasts, so no reward is due and
  // the coins stay at 100 instead of reaching 200.
  ads().closeOverlay();
  engine.frames(2);
  EXPECT_EQ(panel().coins, 100) << "closed early";
}

TEST_F(ImplementationTest, PanelButtonsCallThePackage) {
  configure(fillingServices());
  ASSERT_TRUE(engine->loadSceneNow("Implementation")) << engine->lastSceneError();
  engine.seconds(kAllLoadedSeconds);
  button("First network").click();
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->network, "AdMob");
  // click() calls the button directly, so the panel still answers although the interstitial is
  // over it.
  button("Banner").click();
  ASSERT_TRUE(ads().banner());
  EXPECT_EQ(ads().banner()->type, BannerType::Smart);
  button("Hide banner").click();
  EXPECT_FALSE(ads().banner());
}

}  // namespace
}  // namespace pelloran::testing
