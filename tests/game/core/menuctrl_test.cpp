// The result panels' buttons: next level by the successor rule, retry and back.

#include <string>

#include <gtest/gtest.h>

#include "game/core/menuctrl.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

// A level to play and the scene its next-level button must open.
struct NextCase {
  int level;
  const char* scene;
};

class NextLevelButton : public InLevelCases<NextCase> {};

// Plays the level, presses the button through the component and reads the scene one frame later,
// because the change of scene is not immediate.
TEST_P(NextLevelButton, LeadsToTheSuccessorOrAfterTheLastLevelToTheLevelSelection) {
  const NextCase c = GetParam();
  play(c.level);
  // Both start away from the values expected below, so the checks pass only if the button really
  // resets them.
  Global::noOfTries = 3;
  Global::isSkipActive = true;
  engine->findObjectOfType<menuctrl>()->NextLevel();
  EXPECT_EQ(sceneAfterAFrame(), c.scene);
  EXPECT_EQ(Global::noOfTries, 0);
  EXPECT_FALSE(Global::isSkipActive);
  EXPECT_FALSE(Global::isContinuePopActive);
}

// Level numbers do not run on in play order. The forest goes 1 to 12 and then 113 to 150, so 12
// leads to 113 and 150 crosses into the desert at 13. The desert jumps from 24 to 213, and 224
// crosses into the snow at 25.
INSTANTIATE_TEST_SUITE_P(Successor, NextLevelButton,
                         ::testing::Values(NextCase{2, "LEVEL3"}, NextCase{12, "LEVEL113"}, NextCase{150, "LEVEL13"},
                                           NextCase{24, "LEVEL213"}, NextCase{224, "LEVEL25"}, NextCase{35, "LEVEL36"},
                                           NextCase{36, kLevelSelectScene}),
                         [](const ::testing::TestParamInfo<NextCase>& param) {
                           // The level is unique among the cases, so it gives distinct names such
                           // as From150; GoogleTest refuses duplicates.
                           return "From" + std::to_string(param.param.level);
                         });

// The forest was chosen in the main menu; the next-level button has since taken the player into
// the desert, so the level selection opens on the desert.
TEST_F(InLevelTest, TheLevelSelectionOpensOnTheWorldOfTheLevelLastPlayed) {
  Global::world = "N";
  // 150 is the last forest level, so one press is enough to cross into the desert.
  play(150);
  engine->findObjectOfType<menuctrl>()->NextLevel();
  ASSERT_EQ(sceneAfterAFrame(), "LEVEL13");
  engine.frames(1);
  engine->findObjectOfType<menuctrl>()->GoBack();
  ASSERT_EQ(sceneAfterAFrame(), kLevelSelectScene);
  engine.frames(1);
  // Both objects are checked: a selection still following the "N" set at the start would show the
  // other one.
  EXPECT_TRUE(shown("Canvas/World D"));
  EXPECT_FALSE(shown("Canvas/World N"));
}

struct ContinueCase {
  float secondsSinceAd;
  bool videoReady;
  bool offered;
};

class ContinueVideo : public InLevelCases<ContinueCase> {};

// An offer holds the player on LEVEL2 with the pop-up flag raised; without one the same press
// loads LEVEL3.
TEST_P(ContinueVideo, IsOfferedInsteadOfTheNextLevelOnlyLongAfterTheLastAd) {
  const ContinueCase c = GetParam();
  play(2);
  // Backdating the last ad against the engine clock saves running minutes of frames. At a clock of
  // 1 s, the 181 s case stores -180.
  Global::lastAdDisplayTime = engine->time().time - c.secondsSinceAd;
  Global::isRewardVidAvail = c.videoReady;
  engine->findObjectOfType<menuctrl>()->NextLevel();
  EXPECT_EQ(Global::isContinuePopActive, c.offered);
  EXPECT_EQ(sceneAfterAFrame(), c.offered ? "LEVEL2" : "LEVEL3");
}

// 181 and 179 close in on the time limit from both sides; the third case shows that enough time
// without a ready video offers nothing.
INSTANTIATE_TEST_SUITE_P(AdTiming, ContinueVideo,
                         ::testing::Values(ContinueCase{181.0f, true, true}, ContinueCase{179.0f, true, false},
                                           ContinueCase{181.0f, false, false}));

// Past the last level there is no next one: the next-level button and the skip-level reward
// both open the snow world's level selection, with no continue video first.
TEST_F(InLevelTest, TheLastLevelLeadsToItsWorldsLevelSelectionWithoutAContinueVideo) {
  play(36);
  // A long gap and a ready video would bring the offer on level 2, so only the level can be what
  // prevents it here.
  Global::lastAdDisplayTime = engine->time().time - 500.0f;
  Global::isRewardVidAvail = true;
  engine->findObjectOfType<menuctrl>()->NextLevel();
  EXPECT_FALSE(Global::isContinuePopActive);
  EXPECT_EQ(sceneAfterAFrame(), kLevelSelectScene);
  EXPECT_EQ(Global::world, "S");

  play(36);
  // With both flags down, the RewardedBall state makes the next frame grant the skip-level reward.
  AdScript::hideSkipRewardBtn = false;
  AdScript::continueReward = false;
  GameManager::gameState = GameState::RewardedBall;
  EXPECT_EQ(sceneAfterAFrame(), kLevelSelectScene) << "the skip-level reward";
  EXPECT_EQ(engine->store().getInt(levelStarsKey(36)), 1);
  EXPECT_EQ(Global::world, "S");
}

class ResultButtons : public InLevelTest {
 protected:
  /// Clears level 2 at once, as its last bottle would, and shows the panel's buttons.
  void clearLevel2() {
    play(2);
    GameManager& controller = *engine->findObjectOfType<GameManager>();
    // A count equal to the target is what makes checkResult take the level as cleared, with no
    // ball thrown.
    Global::count = Global::target;
    controller.checkResult();
    // Only menu and retry are switched on by hand. The next button appears by itself in the frame
    // that follows, which the first check of the test relies on.
    for (const Ref<GameObject>& button : {controller.menu, controller.retry}) button->setActive(true);
    engine.frames(1);
  }
};

TEST_F(ResultButtons, TheClearedPanelsButtonsReplayGoOnOrGoBack) {
  clearLevel2();
  ASSERT_TRUE(shown("Level/Canvas/GameOverPanel/Next")) << "the next button follows the retry button";
  tap("Level/Canvas/GameOverPanel/Next");
  EXPECT_EQ(sceneAfterAFrame(), "LEVEL3");

  clearLevel2();
  // Starting from 1 shows that retry adds a try (1 becomes 2), whereas going back to the menu
  // clears the count to 0.
  Global::noOfTries = 1;
  tap("Level/Canvas/GameOverPanel/Retry");
  EXPECT_EQ(sceneAfterAFrame(), "LEVEL2");
  EXPECT_EQ(Global::noOfTries, 2);
  EXPECT_TRUE(Global::tutorialDisplaye);

  clearLevel2();
  Global::isSkipActive = true;
  tap("Level/Canvas/GameOverPanel/Menu");
  EXPECT_EQ(sceneAfterAFrame(), kLevelSelectScene);
  EXPECT_EQ(Global::noOfTries, 0);
  EXPECT_FALSE(Global::isSkipActive);
}

TEST_F(ResultButtons, TheFailedPanelsButtonsReplayOrGoBack) {
  for (const char* button : {"Retry", "Menu"}) {
    // A tap leaves the level, so it is loaded again for the second button.
    play(2);
    GameManager& controller = *engine->findObjectOfType<GameManager>();
    // The panel and its buttons are switched on directly; no failed result is worked out, so this
    // covers the buttons alone.
    controller.gameFailed->setActive(true);
    controller.failRetry->setActive(true);
    controller.failMenu->setActive(true);
    tap(std::string("Level/Canvas/GameFailedPanel/") + button);
    EXPECT_EQ(sceneAfterAFrame(), std::string(button) == "Retry" ? "LEVEL2" : kLevelSelectScene) << button;
  }
}

}  // namespace
}  // namespace pelloran::testing
