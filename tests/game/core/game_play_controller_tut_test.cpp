// Level 1 and its tutorial: held back until the done button, skipped on a replay.

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_rect.h"
#include "game/core/level_buildup.h"
#include "game/core/tutorial_animation.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kDone = "Tutorial/Done";

class TutorialTest : public InLevelTest {
 protected:
  // True only when all three parts are there, so a false answer may mean that just one is missing.
  // The replay test therefore checks the parts one by one.
  bool tutorialShown() { return shown("Tutorial/Tuto 2") && shown(kDone) && shown("Tutorial/Blur_bg"); }
  // One tagged object is enough here; whether the whole structure stands is asked of
  // LevelBuildup's built().
  bool structureShown() { return !engine->findObjectsWithTag("Pig").empty(); }
  GameObject& firstBall() { return object("ball1"); }
};

TEST_F(TutorialTest, LevelOneWaitsForTheDoneButtonThenTheBallComesAndTheStructureBuilds) {
  play(1);
  // Longer than the two seconds that bring the ball to the slingshot after the tap below, so a
  // ball that was not held back would show up here.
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
  // The tap has already run two frames, press and release, so the ball is on its way but has not
  // arrived.
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
  EXPECT_TRUE(engine->tweens().isTweening(firstBall()));
  engine.seconds(2.0f);
  EXPECT_EQ(GameManager::gameState, GameState::Playing) << "the first ball waits in the slingshot";
  EXPECT_TRUE(LevelBuildup::Instance->built());
  EXPECT_TRUE(structureShown());
}

TEST_F(TutorialTest, AReplayOfLevelOneSkipsTheTutorial) {
  // Set after SetUp's reset, which would wipe it, and before play, which loads the level and runs
  // its first frame.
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
  tap("Tutorial/Tuto 2/Back");
  EXPECT_TRUE(GameScript::isGameOver);
  EXPECT_EQ(GameScript::sceneName, kLevelSelectScene);
  // sceneName only names the target; the scene itself gets two more frames to load before it is
  // compared.
  engine.frames(2);
  EXPECT_EQ(engine->activeSceneName(), kLevelSelectScene);
}

// The hand takes the ball at the fork, pulls it back and down while the dots grow, lets go and
// the ball flies off along them; then the round starts again, until the tutorial is done.
TEST_F(TutorialTest, TheTutorialShowsAPullAndAThrowOverAndOverUntilDone) {
  play(1);
  const TutorialAnimation& animation = *object("Tutorial/Tuto 2").getComponent<TutorialAnimation>();
  const auto ballAt = [&] { return object("Tutorial/Tuto 2/Ball").getComponent<UIRect>()->screenRect().center(); };
  const auto dotsShown = [&] {
    int n = 0;
    for (const auto& dot : object("Tutorial/Tuto 2/Path").children()) n += dot->activeSelf() ? 1 : 0;
    return n;
  };
  engine.frames(2);
  const Vec2 rest = ballAt();
  EXPECT_EQ(dotsShown(), 0) << "no path before the pull";
  int dotsBefore = 0;
  Vec2 pulledTo = rest;
  // Goes frame by frame so that each path can be compared with the one before. pulledTo ends up as
  // the ball's place in the last frame run, close to the end of the pull. The loop ends only
  // because roundTime advances with the frames.
  while (animation.roundTime() < 1.95f) {
    engine.frames(1);
    EXPECT_GE(dotsShown(), dotsBefore) << "the path only grows while the pull goes on";
    dotsBefore = dotsShown();
    pulledTo = ballAt();
  }
  EXPECT_EQ(dotsShown(), 10);
  // Screen y grows upwards, so a smaller y is lower.
  EXPECT_LT(pulledTo.x, rest.x - 40.0f) << "pulled back";
  EXPECT_LT(pulledTo.y, rest.y - 20.0f) << "and down";
  engine.seconds(0.5f);
  EXPECT_GT(ballAt().x, rest.x + 100.0f) << "let go, it flies towards the structure";
  EXPECT_GT(ballAt().y, rest.y) << "upwards first, as the dots say";
  // Together with the half second above this makes one whole loop, so a round left at about 1.95
  // stands near 1.95 again, just under the limit of 2.0.
  engine.seconds(TutorialAnimation::kLoopSeconds - 0.5f);
  EXPECT_LT(animation.roundTime(), 2.0f) << "the next round has begun";
  EXPECT_TRUE(shown("Tutorial/Tuto 2/Ball"));

  tap(kDone);
  EXPECT_FALSE(shown("Tutorial/Tuto 2/Hand"));
  EXPECT_FALSE(shown("Tutorial/Tuto 2/Ball"));
}

// Nothing the player can press lies under the tutorial's back button, and it leaves with the
// tutorial.
TEST_F(TutorialTest, ItsBackButtonCoversNoInLevelButton) {
  play(1);
  engine.frames(1);
  const DesignRect back = object("Tutorial/Tuto 2/Back").getComponent<UIRect>()->screenRect();
  // Shown or not yet: the shot replay's button comes after the first throw.
  for (const char* button : {"PauseButton", "ReplayButton", "ShotReplayButton"}) {
    // Looked up through the canvas, because engine->find misses hidden objects and the pause
    // button is hidden while the tutorial shows.
    const DesignRect other = object("Level/Canvas").findPath(button)->getComponent<UIRect>()->screenRect();
    // Two rectangles are apart when a gap on one axis separates them. Touching edges count as
    // apart: a button that starts at x 100 is clear of one that ends there.
    const bool apart = back.max.x <= other.min.x || other.max.x <= back.min.x || back.max.y <= other.min.y ||
                       other.max.y <= back.min.y;
    EXPECT_TRUE(apart) << button;
  }
  tap(kDone);
  EXPECT_FALSE(shown("Tutorial/Tuto 2/Back"));
}

}  // namespace
}  // namespace pelloran::testing
