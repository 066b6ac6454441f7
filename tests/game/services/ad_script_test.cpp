// The ad controller in real levels: the result buttons once the level is over, the replay,
// and the one controller that outlives every scene.

#include <gtest/gtest.h>

#include "platform/notifications/local_notifications.h"
#include "tests/game/services/filling_services.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

class AdScriptLevelTest : public ServicesLevelTest {
 protected:
  void clearLevel2() {
    play(2, "level2_clear.txt", [this] { return engine->store().getInt(levelStarsKey(2)) > 0; });
  }
};

TEST_F(AdScriptLevelTest, ClearedLevelShowsEveryResultButtonOnceItIsOver) {
  configure(fillingServices());
  clearLevel2();
  GameManager& cleared = level();
  for (const Ref<GameObject>* button : {&cleared.retry, &cleared.menu, &cleared.failMenu, &cleared.failRetry})
    EXPECT_FALSE(shown(*button)) << "the ads reveal the buttons, not the clear";

  // What the panel's countdown does when it runs out.
  GameScript::isGameOver = true;
  engine.frames(1);
  for (const Ref<GameObject>* button : {&cleared.retry, &cleared.menu, &cleared.failMenu, &cleared.failRetry})
    EXPECT_TRUE(shown(*button));
  EXPECT_TRUE(AdScript::instance->hasShownAdOneTime);
  EXPECT_EQ(Global::AdInterval, Global::AdGap1);
  // A few seconds into the game is inside the interval: the banner, but no interstitial.
  EXPECT_FALSE(ads().overlay());
  ASSERT_TRUE(ads().banner());
  EXPECT_EQ(ads().banner()->position, BannerPosition::Bottom);
  EXPECT_EQ(ads().banner()->type, BannerType::Smart);
}

TEST_F(AdScriptLevelTest, OnAFreshStoreLevel1sInterstitialWaitsUntilTheClearedPanelsStarsHaveLanded) {
  configure(fillingServices());
  Global::tutorialDisplaye = true;  // the recording plays the level itself, not its tutorial
  bool overlayBeforeGameOver = false;
  play(1, "level1_clear.txt", [&] {
    if (GameScript::isGameOver) return true;
    overlayBeforeGameOver = overlayBeforeGameOver || ads().overlay().has_value();
    return false;
  });
  EXPECT_FALSE(overlayBeforeGameOver);
  GameManager& cleared = level();
  ASSERT_TRUE(cleared.starsLanding()) << "the panel's countdown ends while its stars still drop in";
  EXPECT_TRUE(shown(cleared.menu)) << "the buttons come at once";
  bool overlayWhileLanding = false;
  ASSERT_TRUE(until([&] {
    overlayWhileLanding = overlayWhileLanding || (ads().overlay() && cleared.starsLanding());
    return ads().overlay().has_value();
  }, 4.0f)) << "level 1 on a fresh store is due an interstitial";
  EXPECT_FALSE(overlayWhileLanding);
  EXPECT_EQ(ads().overlay()->format, AdFormat::Interstitial);
}

TEST_F(AdScriptLevelTest, ReplayLoadsTheNamedSceneOnceWithoutAnInterstitial) {
  loadLevel(2);
  engine.seconds(2.0f);
  const Ref<GameManager> first(&level());
  Global::AdInterval = 7.0f;
  Global::lastAdDisplayTime = -1000.0f;
  GameScript::sceneName = levelSceneName(2);
  GameScript::isReplay = true;
  engine.frames(2);
  EXPECT_FALSE(first) << "the level was loaded again";
  EXPECT_EQ(engine->activeSceneName(), levelSceneName(2));
  EXPECT_EQ(Global::AdInterval, Global::AdGap1);
  EXPECT_FALSE(ads().overlay());

  // The reset a frame later lets the next replay through, and the handled one loads nothing more.
  const Ref<GameManager> second(&level());
  engine.frames(10);
  EXPECT_TRUE(second);
  EXPECT_FALSE(AdScript::instance->hasShownReplayAd);
}

TEST_F(AdScriptLevelTest, OneControllerOutlivesTheLevelsAndItsCopiesGo) {
  loadLevel(2);
  engine.frames(2);
  AdScript* controller = AdScript::instance.get();
  ASSERT_TRUE(controller);
  const auto notifications = ServicesHost::of(*engine).notifications().pending();
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].smallIcon, "icon_0");
  EXPECT_EQ(notifications[0].largeIcon, "icon_1");
  EXPECT_EQ(notifications[0].title, controller->gameName);

  loadLevel(3);
  engine.frames(2);
  EXPECT_EQ(AdScript::instance.get(), controller);
  int controllers = 0;
  engine->forEachObject([&](GameObject& o) { controllers += o.getComponent<AdScript>() ? 1 : 0; });
  EXPECT_EQ(controllers, 1);
  // The copy neither cancelled the notification nor scheduled a second; the one controller
  // follows the new level.
  EXPECT_EQ(ServicesHost::of(*engine).notifications().pending().size(), 1u);
  EXPECT_EQ(AdScript::gm.get(), &level());
}

}  // namespace
}  // namespace pelloran::testing
