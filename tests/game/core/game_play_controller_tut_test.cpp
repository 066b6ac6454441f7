// Level 1 and its tutorial: held back until the done button, skipped on a replay.

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "game/core/level_buildup.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kDone = "Tutorial/Done";

class TutorialTest : public InLevelTest {
 protected:
  // True only while all three parts show, so false means at least one is gone, not all. The replay
  // test therefore checks each part by itself.
  bool tutorialShown() { return shown("Tutorial/Tuto 2") && shown(kDone) && shown("Tutorial/Blur_bg"); }
  // Relies on the tag search leaving out inactive objects: while the structure is hidden, it finds
  // no pig.
  bool structureShown() { return !engine->findObjectsWithTag("Pig").empty(); }
  GameObject& firstBall() { return object("ball1"); }
};

TEST_F(TutorialTest, LevelOneWaitsForTheDoneButtonThenTheBallComesAndTheStructureBuilds) {
  play(1);
  // Longer than the two seconds that are enough after the button, so a ball or structure that was
  // not held back would have shown by now.
  engine.seconds(3.0f);
  EXPECT_TRUE(tutorialShown());
  EXPECT_FALSE(shown(kPauseButton));
  EXPECT_FALSE(shown(kReplayButton));
  EXPECT_EQ(GameManager::gameState, GameState::Start);
  EXPECT_FALSE(engine->tweens().isTweening(firstBall())) << "no ball comes";
  EXPECT_FALSE(structureShown()) << "the structure stays hidden";

  tap(kDone);
  EXPECT_FALSE(tutorialShown());
  EXPECT_TRUE(shown(kPauseButton));
  EXPECT_TRUE(shown(kReplayButton));
  EXPECT_TRUE(Global::tutorialDisplaye);
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
  EXPECT_TRUE(engine->tweens().isTweening(firstBall()));
  // Covers both the ball's way to the slingshot and the whole build-up, which ends one step after
  // its last object.
  engine.seconds(2.0f);
  EXPECT_EQ(GameManager::gameState, GameState::Playing) << "the first ball waits in the slingshot";
  EXPECT_TRUE(LevelBuildup::Instance->built());
  EXPECT_TRUE(structureShown());
}

TEST_F(TutorialTest, AReplayOfLevelOneSkipsTheTutorial) {
  // Has to be set before play(), because the level decides on its tutorial as it starts.
  Global::tutorialDisplaye = true;
  play(1);
  EXPECT_FALSE(shown("Tutorial/Tuto 2"));
  EXPECT_FALSE(shown(kDone));
  EXPECT_FALSE(shown("Tutorial/Blur_bg"));
  EXPECT_TRUE(shown(kPauseButton));
  EXPECT_TRUE(shown(kReplayButton));
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
  engine.seconds(1.0f);
  EXPECT_TRUE(structureShown());
}

TEST_F(TutorialTest, ItsBackButtonLeavesForTheLevelSelectionThroughTheAdOrchestration) {
  play(1);
  tap("Tutorial/Back");
  // The button leaves a game-over flag and the name of the wanted scene; the ad orchestration
  // picks them up and does the loading, within the two frames below.
  EXPECT_TRUE(GameScript::isGameOver);
  EXPECT_EQ(GameScript::sceneName, kLevelSelectScene);
  engine.frames(2);
  EXPECT_EQ(engine->activeSceneName(), kLevelSelectScene);
}

}  // namespace
}  // namespace pelloran::testing
