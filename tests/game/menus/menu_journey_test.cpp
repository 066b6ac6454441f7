#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/game_play_controller.h"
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

  void key(EngineKey k) {
    engine->input().pressKey(k);
    engine.frames(1);
    engine->input().releaseKey(k);
    engine.frames(1);
  }

  /// The first visit's interstitial covers the menu until its close button, a few seconds on;
  /// tapped, or with the keys the one button in front is focused and pressed.
  void closeLaunchAd(bool withKeys = false) {
    constexpr const char* kClose = "Platform services/Ad overlay/Interstitial/Close";
    ASSERT_TRUE(engine->find("Platform services/Ad overlay/Interstitial")) << "no launch interstitial";
    for (float t = 0.0f; t < 10.0f && !engine->find(kClose); t += 0.1f) engine.seconds(0.1f);
    ASSERT_TRUE(engine->find(kClose));
    if (withKeys) {
      key(EngineKey::Down);
      key(EngineKey::Confirm);
    } else {
      tap(engine->find(kClose)->getComponent<UIRect>()->screenRect().center());
    }
    engine.frames(1);
    ASSERT_FALSE(engine->find("Platform services/Ad overlay/Interstitial"));
  }

  /// Runs frame by frame until `reached` holds; false once the whole journey's time is spent.
  bool step(const std::function<bool()>& reached) {
    constexpr long kJourneyFrames = 60L * 60;
    while (!reached()) {
      if (engine->time().frameCount > kJourneyFrames) return false;
      engine.frames(1);
    }
    return true;
  }
  bool in(const std::string& scene) { return engine->activeSceneName() == scene; }
  bool shown(const std::string& path) { return engine->find(path) != nullptr; }
  int stored(const std::string& key) { return engine->store().getInt(key, -1); }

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

// The same way with the keys alone: confirm takes the default buttons, the first arrow shows the
// focus on the first level, Escape goes back step by step.
TEST_F(MenuJourneyTest, TheKeysAloneWalkFromTheSplashIntoLevelOneAndBack) {
  ASSERT_TRUE(engine->loadSceneNow(kFirstScene)) << engine->lastSceneError();
  ASSERT_TRUE(reaches(kMainMenuScene));
  closeLaunchAd(true);
  key(EngineKey::Confirm);  // play
  engine.seconds(0.6f);
  key(EngineKey::Confirm);  // the forest
  ASSERT_TRUE(reaches(kLevelSelectScene));
  engine.seconds(0.5f);
  key(EngineKey::Right);  // the first arrow shows the focus, on level 1
  key(EngineKey::Down);   // to level 4, locked: nothing opens it
  key(EngineKey::Confirm);
  engine.seconds(1.0f);
  ASSERT_EQ(engine->activeSceneName(), kLevelSelectScene);
  key(EngineKey::Up);  // back on level 1
  key(EngineKey::Confirm);
  ASSERT_TRUE(reaches("LEVEL1"));
  engine.seconds(1.0f);
  key(EngineKey::Back);
  ASSERT_TRUE(reaches(kLevelSelectScene));
  key(EngineKey::Back);
  ASSERT_TRUE(reaches(kMainMenuScene));
}

// The committed recording of a new player's first game, replayed from the splash of a fresh
// install as `--input` plays it: every step must reach its screen and leave the store as a
// player would find it.
TEST_F(MenuJourneyTest, TheRecordedFirstGameGoesFromTheSplashToLevelThreeOpen) {
  std::string error;
  std::unique_ptr<InputScript> script =
      InputScript::load(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/journey.txt", error);
  ASSERT_TRUE(script) << error;
  const InputScript& recording = *script;
  engine->playInput(std::move(script));
  ASSERT_TRUE(engine->loadSceneNow(kFirstScene)) << engine->lastSceneError();
  EXPECT_FALSE(in(kMainMenuScene));
  EXPECT_EQ(stored(kSoundKey), -1) << "a fresh install";

  ASSERT_TRUE(step([&] { return in(kMainMenuScene); })) << "the main menu";
  ASSERT_TRUE(step([&] { return shown("Canvas/WorldPanel"); })) << "the world selection";
  EXPECT_EQ(stored(kSoundKey), 1) << "the menu turned the sound on";
  EXPECT_TRUE(shown("Canvas/WorldPanel/Desert/Desert Lock"));
  EXPECT_TRUE(shown("Canvas/WorldPanel/Snow/Snow Lock"));

  ASSERT_TRUE(step([&] { return in(kLevelSelectScene); })) << "the forest's level selection";
  EXPECT_EQ(Global::world, "N");
  ASSERT_TRUE(step([&] { return in("LEVEL1"); })) << "level 1";
  ASSERT_TRUE(step([&] { return shown("Tutorial/Done"); })) << "level 1's tutorial";
  EXPECT_FALSE(shown("Level/Canvas/PauseButton"));
  bool ballWaited = true;
  ASSERT_TRUE(step([&] {
    if (!shown("Tutorial/Done")) return true;
    ballWaited = ballWaited && GameManager::gameState == GameState::Start;
    return false;
  })) << "the tutorial done";
  EXPECT_TRUE(ballWaited) << "a ball came before the tutorial was done";
  ASSERT_TRUE(step([&] { return stored(levelStarsKey(1)) > 0; })) << "level 1 cleared";
  EXPECT_EQ(stored(levelStarsKey(1)), 3);

  ASSERT_TRUE(step([&] { return in("LEVEL2"); })) << "the next level";
  ASSERT_TRUE(step([&] { return engine->time().timeScale == 0.0f; })) << "paused";
  EXPECT_EQ(GamePlayController::count, 1);
  EXPECT_TRUE(shown("Level/Canvas/GamePausePanel"));
  EXPECT_FALSE(shown("Level/Canvas/PauseButton"));
  ASSERT_TRUE(step([&] { return stored(kSoundKey) == 0; })) << "muted";
  EXPECT_TRUE(shown("Level/Canvas/GamePausePanel/Panel/Mute"));
  ASSERT_TRUE(step([&] { return engine->time().timeScale == 1.0f; })) << "resumed";
  EXPECT_FALSE(shown("Level/Canvas/GamePausePanel"));
  EXPECT_TRUE(shown("Level/Canvas/ReplayButton"));
  ASSERT_TRUE(step([&] { return Global::noOfTries == 1; })) << "replayed";
  ASSERT_TRUE(step([&] { return GameManager::gameState == GameState::Start; })) << "level 2 starting again";
  EXPECT_EQ(Global::birdCount, 0);
  ASSERT_TRUE(step([&] { return stored(levelStarsKey(2)) > 0; })) << "level 2 cleared";
  EXPECT_EQ(stored(levelStarsKey(2)), 3);
  EXPECT_EQ(stored(kSoundKey), 0) << "still muted";

  ASSERT_TRUE(step([&] { return in(kLevelSelectScene); })) << "back on the level selection";
  engine.frames(2);
  const std::string page = "Canvas/World N/Pager/Pages/Page 1/Level ";
  EXPECT_FALSE(shown(page + "3/Lock")) << "level 3 is open";
  EXPECT_TRUE(shown(page + "3/Stars 0"));
  EXPECT_TRUE(shown(page + "4/Lock"));
  for (int level : {1, 2}) EXPECT_TRUE(shown(page + std::to_string(level) + "/Stars 3")) << level;
  EXPECT_EQ(engine->find("Canvas/Forest Stars/Count")->getComponent<UILabel>()->text, "6");
  EXPECT_EQ(Global::noOfTries, 0);
  EXPECT_EQ(GamePlayController::count, 1) << "the pauses are counted across levels";
  EXPECT_TRUE(recording.finished());
}

}  // namespace
}  // namespace pelloran
