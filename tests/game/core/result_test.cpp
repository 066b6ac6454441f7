// The level result on the real level 2 (three balls, two bottles): stars, the stored best, the
// extra-ball offer, the failed panel, the skip-level reward and the pop-ups.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/actors/bird_animations.h"
#include "game/actors/pig.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/core/pop_up_manager.h"
#include "game/core/skip_lvl_click.h"
#include "game/game_app.h"
#include "game/menus/audio_manager.h"
#include "game/menus/sounds_handler.h"
#include "game/services/ad_script.h"
#include "game/text/catalogue_language.h"
#include "game/text/prompt_texts.h"
#include "game/text/result_texts.h"
#include "platform/system_language.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

/// The ad orchestration, recording the video offers the pop-ups forward to it.
class RecordingAdScript : public AdScript {
 public:
  // Filled in the order of the clicks, so a test can compare the whole sequence at once.
  std::vector<std::string> requests;

  // Takes over the base's operations first and then swaps the call of the two video offers, so
  // they are still found by the same names. Each new call keeps its own copy of the name, as the
  // loop's reference is gone by the time a button is clicked.
  static void reflect(TypeInfo& type) {
    AdScript::reflect(type);
    type.name = "ResultRecordingAdScript";
    // The recorder takes the place of the real offers, which would start a video.
    for (OperationInfo& op : type.operations)
      if (op.name == "watchSkipLevelRewardVideo" || op.name == "watchContinueRewardedVideo")
        op.call = [name = op.name](Component& c) { static_cast<RecordingAdScript&>(c).requests.push_back(name); };
  }
};

// A language other than the scene's English texts, so a title the game has set can be told from
// one it has not touched.
EngineConfig german() {
  EngineConfig config;
  config.language = "de";
  return config;
}

class ResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameComponents();
    TypeRegistry::ensure<RecordingAdScript>();
    prepareGame(*engine);
    engine->store().setInt(kSoundKey, 1);
  }

  /// Level 2 afresh, with the shared state of a new level.
  void loadLevel2() {
    // These values are static and outlive a scene, so they are reset before the load, and one
    // frame then runs before a test changes anything.
    Global::resetToStartValues();
    ASSERT_TRUE(engine->loadSceneNow(levelSceneName(2))) << engine->lastSceneError();
    engine.frames(1);
  }

  GameManager& controller() { return *engine->findObjectOfType<GameManager>(); }
  /// A canvas object, shown or not.
  GameObject& ui(const std::string& path) {
    // Paths are relative to the level's canvas, so "PauseButton" stands for
    // Level/Canvas/PauseButton.
    GameObject* canvas = engine->find("Level/Canvas");
    GameObject* o = canvas ? canvas->findPath(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Counts the parents too: an active child of a hidden panel is not shown.
  bool shown(const std::string& path) { return ui(path).activeInHierarchy(); }
  std::string text(const std::string& path) { return ui(path).getComponent<UILabel>()->text; }
  void click(GameObject& button) { button.getComponent<UIButton>()->click(); }
  int stored(int level) { return engine->store().getInt(levelStarsKey(level)); }
  AudioSource& levelFailedSound() { return *AudioManager::Instance->LevFail; }

  CatalogueLanguage language() { return playerLanguage(engine->config().language); }

  /// Leaves the level `missing` bottles short of a target of 3.
  void shortBy(int missing) {
    // The target is held both in the controller and in Global, so both are set to agree. With
    // missing at 2 the count becomes 1.
    controller().target = 3;
    Global::target = 3;
    Global::count = 3 - missing;
  }

  HeadlessEngine engine{german()};
};

TEST_F(ResultTest, StarsByBallsLeftStoredAsTheBestEver) {
  struct Row {
    bool cameraReturn;  // else the delayed check
    int level;
    int thrown;
    int storedBefore;
    int storedAfter;
    int starsShown;
  };
  // With three balls, one throw earns 3 stars, two earn 2, and three or more earn 1. The camera's
  // return gives levels 135 and 213 three stars whatever was thrown, while the delayed check rates
  // them like the rest. Two rows start from a better stored result, 3 and 2, which stays although
  // only one star is shown.
  const Row rows[] = {
      {true, 2, 1, 0, 3, 3},    {true, 2, 2, 0, 2, 2},    {true, 2, 3, 0, 1, 1},
      {true, 2, 4, 0, 1, 1},    {true, 135, 3, 0, 3, 3},  {true, 213, 4, 0, 3, 3},
      {true, 2, 3, 3, 3, 1},    {false, 2, 1, 0, 3, 3},   {false, 2, 3, 0, 1, 1},
      {false, 2, 4, 0, 1, 1},   {false, 135, 3, 0, 1, 1}, {false, 213, 3, 2, 2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.cameraReturn ? "camera return" : "check") + ", level " + std::to_string(row.level) +
                 ", thrown " + std::to_string(row.thrown));
    loadLevel2();
    // Just the number changes; the scene on screen is still level 2, with its own balls and
    // target.
    Global::currentLevel = row.level;
    engine->store().setInt(levelStarsKey(row.level), row.storedBefore);
    Global::birdCount = row.thrown;
    // Reaching the target is what makes both routes treat the level as cleared.
    Global::count = Global::target;
    if (row.cameraReturn) {
      controller().AnimateCameraToStartPosition();
    } else {
      controller().checkResult();
    }
    EXPECT_EQ(stored(row.level), row.storedAfter);
    EXPECT_TRUE(shown("GameOverPanel"));
    EXPECT_TRUE(shown("BlackBg"));
    EXPECT_FALSE(shown("PauseButton"));
    EXPECT_FALSE(shown("ReplayButton"));
    // The two routes show stars differently: the camera's return activates one object in stars for
    // each star earned, while the check leaves those alone and shows a single image for the total.
    int animated = 0;
    for (const Ref<GameObject>& star : controller().stars) animated += star->activeSelf() ? 1 : 0;
    if (row.cameraReturn) {
      EXPECT_EQ(animated, row.starsShown);
      EXPECT_EQ(text("GameOverPanel/Title"), "Level Cleared ");
    } else {
      EXPECT_EQ(animated, 0);
      for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(shown("GameOverPanel/Stars " + std::to_string(n)), n == row.starsShown) << n << " star image";
      // The check sets a title in the player's language, chosen by level; the camera's return
      // leaves the English one with its trailing space.
      EXPECT_EQ(text("GameOverPanel/Title"), std::string(levelClearedTextForLevel(language(), row.level)));
    }
  }
}

TEST_F(ResultTest, CameraReturnDropsTheStarsInAndShowsNextOnceRetryShows) {
  for (const int level : {2, 36}) {
    loadLevel2();
    Global::currentLevel = level;
    ui("GameOverPanel/Retry").setActive(true);
    Global::count = Global::target;
    GameObject& first = *controller().stars[0];
    // Taken before the call, which moves the star away; this is the place it has to come back to.
    const Vec3 placed = first.transform().localPosition();
    controller().AnimateCameraToStartPosition();
    // Level 36 is the last in play order, so it has no next level to offer even with Retry up.
    EXPECT_EQ(shown("GameOverPanel/Next"), level != 36) << level;
    engine.frames(1);
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, 1000.0f) << "waits above the panel";
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 0.0f);
    // Long enough for the drop to finish, so the star must have its full size and its old place
    // again.
    engine.seconds(3.0f);
    EXPECT_NEAR(first.transform().localPosition().y, placed.y, 1e-3f);
    EXPECT_NEAR(first.transform().localScale().x, 1.0f, 1e-4f);
  }
}

TEST_F(ResultTest, ExtraBallOfferedOnlyWhenTwoOrFewerShortWithAnAdReady) {
  struct Row {
    int level;
    int missing;
    bool adReady;
    bool rewardUsed;
    bool offered;
  };
  // On level 2, being two or one short gets the offer and three short does not. Levels 135 and 213
  // get none even with an ad ready, and neither does a missing ad or a reward already used.
  const Row rows[] = {
      {2, 2, true, false, true},  {2, 1, true, false, true},   {2, 3, true, false, false},
      {135, 1, true, false, false}, {213, 2, true, false, false}, {2, 1, false, false, false},
      {2, 1, true, true, false},
  };
  // Both entry points have to reach the same decision, so each row runs through both.
  for (const bool early : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(early ? "checkBottleCollision" : "checkResult") + ", level " +
                   std::to_string(row.level) + ", missing " + std::to_string(row.missing));
      loadLevel2();
      Global::currentLevel = row.level;
      shortBy(row.missing);
      // Set after the load, since the start of a level resets the ad data of the scene.
      AdScript::rewardLoaded = row.adReady;
      Global::rewardUsed = row.rewardUsed;
      if (early) {
        controller().checkBottleCollision();
      } else {
        controller().checkResult();
      }
      EXPECT_EQ(shown("RewardCanvas"), row.offered);
      // Exactly one of the two appears: the failed panel is held back while the offer is open.
      EXPECT_EQ(shown("GameFailedPanel"), !row.offered);
      // The title is set in both cases, even when the panel behind the offer is still hidden.
      EXPECT_EQ(text("GameFailedPanel/Title"), std::string(levelFailedText(language())));
      if (row.offered) {
        EXPECT_EQ(text("RewardCanvas/RewardText"), std::string(rewardText(language())));
        // The failure sound waits as well, and plays only if the player turns the offer down.
        EXPECT_FALSE(levelFailedSound().isPlaying());
      } else {
        EXPECT_TRUE(shown("BlackBg"));
        EXPECT_TRUE(shown("GameFailedPanel/Star0"));
        EXPECT_FALSE(shown("PauseButton"));
        EXPECT_FALSE(shown("ReplayButton"));
        EXPECT_TRUE(levelFailedSound().isPlaying());
      }
      EXPECT_EQ(stored(row.level), 0) << "a failure stores nothing";
    }
  }
}

TEST_F(ResultTest, StaleTimersChangeNothing) {
  loadLevel2();
  shortBy(1);
  AdScript::rewardLoaded = true;

  // The level is one short with an ad ready, so either call would normally make the offer. A
  // raised isReward must stop checkResult, and with isBottleCollission raised too,
  // checkBottleCollision must do nothing.
  controller().isReward = true;
  controller().checkResult();
  Global::isBottleCollission = true;
  controller().checkBottleCollision();
  EXPECT_FALSE(shown("RewardCanvas"));
  EXPECT_FALSE(shown("GameFailedPanel"));
  // Still the scene's English text; a call that got past the flags would have put the German one
  // here.
  EXPECT_EQ(text("GameFailedPanel/Title"), "Level Failed") << "not even the title";

  // Declining the offer shows the failed panel once; later calls leave it as it is.
  controller().isReward = false;
  Global::isBottleCollission = false;
  controller().checkBottleCollision();
  ASSERT_TRUE(shown("RewardCanvas"));
  click(ui("RewardCanvas/Close"));
  EXPECT_FALSE(shown("RewardCanvas"));
  EXPECT_TRUE(shown("GameFailedPanel"));
  EXPECT_TRUE(shown("GameFailedPanel/Star0"));
  EXPECT_TRUE(levelFailedSound().isPlaying());
  // Undoes by hand what the failed panel has just done: the sound, the star and the hidden pause
  // button. Had any later call shown the panel again, one of the three would give it away.
  levelFailedSound().stop();
  ui("GameFailedPanel/Star0").setActive(false);
  ui("PauseButton").setActive(true);
  // Without an ad no new offer can come up, so a call that was not stopped would go straight to
  // the failed panel.
  AdScript::rewardLoaded = false;
  controller().skipRewardVideo();
  controller().checkResult();
  controller().checkBottleCollision();
  EXPECT_FALSE(levelFailedSound().isPlaying());
  EXPECT_FALSE(shown("GameFailedPanel/Star0"));
  EXPECT_TRUE(shown("PauseButton"));
}

TEST_F(ResultTest, NoBottleOnTheLastShotOffersTheExtraBallAfterATenthOfASecond) {
  loadLevel2();
  // Bounded, so a level that never starts fails the assertion below instead of looping for ever.
  for (int frame = 0; frame < 300 && GameManager::gameState != GameState::Playing; ++frame) engine.frames(1);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  // Ready once the level has started: its start resets the ads' per-scene data.
  AdScript::rewardLoaded = true;
  // The last ball has flown and nothing fell.
  controller().currentBirdIndex = static_cast<int>(controller().birds.size()) - 1;
  GameManager::gameState = GameState::BirdMovingToSlingshot;
  controller().AnimateCameraToStartPosition();
  // Looks once before the tenth of a second is over and once well after it, so an offer made at
  // once would fail the test too.
  engine.seconds(0.05f);
  EXPECT_FALSE(shown("RewardCanvas"));
  engine.seconds(1.0f);
  EXPECT_EQ(GameManager::gameState, GameState::Lost);
  EXPECT_TRUE(shown("RewardCanvas"));
  EXPECT_FALSE(shown("GameFailedPanel"));
}

TEST_F(ResultTest, SkipLevelRewardStoresOneStarWithoutLoweringAndMovesOn) {
  // Skipping a level already cleared must not cost the player the stars earned on it.
  for (const auto& [before, after] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}}) {
    SCOPED_TRACE(before);
    loadLevel2();
    engine->store().setInt(levelStarsKey(2), before);
    // With both ad flags down and the state at RewardedBall, the next frame pays out the skipped
    // level: it stores the star and loads level 3.
    AdScript::hideSkipRewardBtn = false;
    AdScript::continueReward = false;
    GameManager::gameState = GameState::RewardedBall;
    engine.frames(1);
    EXPECT_EQ(stored(2), after);
    EXPECT_EQ(engine->activeSceneName(), levelSceneName(3));
  }
}

TEST_F(ResultTest, SkipButtonAndPopUpsOnceEachAndForwardedToTheAds) {
  loadLevel2();
  // The recorder takes the place of the level's own ad controller.
  engine->destroy(AdScript::instance->gameObject());
  // Cleared by hand so that the recorder can become the instance when it is added, which the
  // assertion below confirms.
  AdScript::instance = Ref<AdScript>();
  GameObject& ads = engine->createObject("Ads");
  auto& recorder = ads.addComponent<RecordingAdScript>();
  ASSERT_EQ(AdScript::instance.get(), &recorder);
  // The continue pop-up exists from the start of the level but is hidden; the skip button is not
  // made until its flag is raised.
  ASSERT_TRUE(PopUpManager::continueVideoPup);
  EXPECT_FALSE(PopUpManager::continueVideoPup->activeSelf());
  EXPECT_FALSE(PopUpManager::skipbtn);

  Global::isSkipActive = true;
  engine.frames(1);
  ASSERT_TRUE(PopUpManager::skipbtn);
  ASSERT_TRUE(PopUpManager::watchVideoPup);
  // Kept as references so that the end of the test can tell whether the same button is still in
  // use.
  GameObject& skip = *PopUpManager::skipbtn;
  GameObject& question = *PopUpManager::watchVideoPup;
  EXPECT_EQ(skip.parent(), &ui("PopUps"));
  EXPECT_TRUE(skip.activeInHierarchy());
  EXPECT_FALSE(question.activeSelf());
  EXPECT_EQ(skip.findPath("SkipLevelText")->getComponent<UILabel>()->text,
            std::string(skipLevelText(language())));

  click(skip);
  // The button and its question take turns: opening the question hides the button, and closing it
  // brings the button back.
  EXPECT_TRUE(question.activeInHierarchy());
  EXPECT_FALSE(skip.activeSelf());
  click(*question.findPath("Close"));
  EXPECT_FALSE(question.activeSelf());
  EXPECT_TRUE(skip.activeSelf());
  click(skip);
  click(*question.findPath("Watch"));

  Global::isContinuePopActive = true;
  engine.frames(1);
  EXPECT_TRUE(PopUpManager::continueVideoPup->activeInHierarchy());
  click(*PopUpManager::continueVideoPup->findPath("Watch"));
  EXPECT_EQ(recorder.requests, (std::vector<std::string>{"watchSkipLevelRewardVideo", "watchContinueRewardedVideo"}));

  // The flags stay raised: still one of each.
  PopUpManager::continueVideoPup->setActive(false);
  engine.frames(2);
  EXPECT_EQ(PopUpManager::skipbtn.get(), &skip);
  EXPECT_FALSE(PopUpManager::continueVideoPup->activeSelf());
  // Counted by name as well, because skipbtn could still point to the first button while a second
  // one sat beside it.
  int skipButtons = 0;
  for (const auto& child : ui("PopUps").children()) skipButtons += child->name() == "SkipButton" ? 1 : 0;
  EXPECT_EQ(skipButtons, 1);
}

TEST_F(ResultTest, SkipLvlClickCopiesItsTemplateWhenOneIsGiven) {
  loadLevel2();
  GameObject& control = engine->createObject("Control");
  auto& clicker = control.addComponent<SkipLvlClick>();
  // No template has been set yet, so this call must add nothing.
  clicker.showWatchVideoPopUp();
  EXPECT_TRUE(control.children().empty());
  GameObject& popUp = engine->createObject("Pop");
  // A scale of 3 on the template shows that the copy is given a scale of 1 and does not take over
  // the template's.
  popUp.transform().setLocalScale(Vec3(3.0f));
  SkipLvlClick::skipLevelPopUp = popUp;
  clicker.showWatchVideoPopUp();
  ASSERT_EQ(control.children().size(), 1u);
  EXPECT_EQ(control.children()[0]->transform().localScale(), Vec3(1.0f));
}

}  // namespace
}  // namespace pelloran::testing
