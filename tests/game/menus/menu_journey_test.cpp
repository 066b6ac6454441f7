#include <gtest/gtest.h>

#include <string>

#include "engine/store/key_value_store.h"
#include "engine/ui/ui_rect.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// A new player's way from the first screen into level 1 and back, tapping where the buttons
// are drawn, through the committed scenes and the loading overlay.
class MenuJourneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    prepareGame(*engine);
  }
  void TearDown() override { resetGameStatics(); }

  void tap(Vec2 p) {
    engine->input().pressPointer(p);
    engine.frames(1);
    engine->input().releasePointer(p);
    engine.frames(1);
  }
  /// Runs up to `seconds` until the scene is the one named.
  bool reaches(const std::string& scene, float seconds = 5.0f) {
    for (float t = 0.0f; t < seconds && engine->activeSceneName() != scene; t += 0.1f) engine.seconds(0.1f);
    return engine->activeSceneName() == scene;
  }

  /// The first visit's interstitial covers the menu until its close button, a few seconds on.
  void closeLaunchAd() {
    constexpr const char* kClose = "Platform services/Ad overlay/Interstitial/Close";
    ASSERT_TRUE(engine->find("Platform services/Ad overlay/Interstitial")) << "no launch interstitial";
    for (float t = 0.0f; t < 10.0f && !engine->find(kClose); t += 0.1f) engine.seconds(0.1f);
    ASSERT_TRUE(engine->find(kClose));
    tap(engine->find(kClose)->getComponent<UIRect>()->screenRect().center());
    engine.frames(1);
    ASSERT_FALSE(engine->find("Platform services/Ad overlay/Interstitial"));
  }

  testing::HeadlessEngine engine;
};

TEST_F(MenuJourneyTest, FromTheSplashToLevelOneAndBackToTheWorlds) {
  ASSERT_TRUE(engine->loadSceneNow(kFirstScene)) << engine->lastSceneError();
  ASSERT_TRUE(reaches(kMainMenuScene));
  EXPECT_EQ(engine->store().getInt(kSoundKey, -1), 1);
  closeLaunchAd();

  tap({640.0f, 300.0f});  // play
  engine.seconds(0.6f);
  tap({230.0f, 350.0f});  // the forest
  ASSERT_TRUE(reaches(kLevelSelectScene));
  EXPECT_EQ(Global::world, "N");

  tap({640.0f + 300.0f, 462.0f});  // level 2: locked, nothing happens
  engine.seconds(1.0f);
  EXPECT_EQ(engine->activeSceneName(), kLevelSelectScene);
  tap({340.0f, 462.0f});  // level 1
  ASSERT_TRUE(reaches("LEVEL1"));

  engine->loadScene(kLevelSelectScene);
  ASSERT_TRUE(reaches(kLevelSelectScene));
  engine->input().pressBack();
  ASSERT_TRUE(reaches(kMainMenuScene));
  engine.frames(2);
  EXPECT_TRUE(engine->find("Canvas/WorldPanel"));  // straight back on the world selection
  EXPECT_FALSE(engine->find("Canvas/UIComponents"));
}

}  // namespace
}  // namespace pelloran
