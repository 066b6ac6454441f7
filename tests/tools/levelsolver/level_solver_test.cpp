#include <cmath>

#include <gtest/gtest.h>

#include "game/core/game_states.h"
#include "tools/levelsolver/level_solver.h"
#include "tools/levelsolver/replay.h"

namespace pelloran::levelsolver {
namespace {

constexpr long kReplayFrames = 60L * 90;

TEST(Shot, ReleasePointLiesOppositeTheLaunchDirection) {
  const Vec2 middle{-6.5f, -1.0f};
  const Vec2 up = releasePoint(middle, Shot{90.0f, 1.5f});
  EXPECT_NEAR(up.x, -6.5f, 1e-4f);
  EXPECT_NEAR(up.y, -2.5f, 1e-4f);
  const Vec2 flat = releasePoint(middle, Shot{0.0f, 1.2f});
  EXPECT_NEAR(flat.x, -7.7f, 1e-4f);
  EXPECT_NEAR(flat.y, -1.0f, 1e-4f);
}

TEST(Shot, GridAndNeighboursStayThrowable) {
  const std::vector<Shot> grid = shotGrid(-10.0f, 70.0f, 5.0f, {1.2f, 1.5f});
  EXPECT_EQ(grid.size(), 17u * 2u);
  EXPECT_FLOAT_EQ(grid.back().angleDegrees, 70.0f);
  for (const Shot& near : shotsNear(Shot{30.0f, 1.5f}, 5.0f)) {
    EXPECT_GT(near.pull, 1.0f);
    EXPECT_LE(near.pull, 1.5f);
    EXPECT_LE(std::abs(near.angleDegrees - 30.0f), 2.5f + 1e-4f);
  }
}

TEST(LevelSolver, ClearsLevel2AndItsRecordingReplaysToTheSameStars) {
  SolverOptions options;
  options.level = 2;
  const Solution solution = solveLevel(options);
  ASSERT_TRUE(solution.cleared);
  EXPECT_EQ(solution.balls, 3);
  EXPECT_GE(solution.ballsUsed, 1);
  EXPECT_EQ(solution.ballsUsed, static_cast<int>(solution.shots.size()));
  const ReplayOutcome replay = replayRecording(2, solution.recording.text(), options.contentDir, kReplayFrames);
  ASSERT_TRUE(replay.loaded) << replay.error;
  EXPECT_EQ(replay.stars, solution.stars);
  EXPECT_EQ(replay.ballsThrown, solution.ballsUsed);
}

TEST(LevelSolver, ThrowingAwayEveryBallLosesLevel2) {
  SolverOptions options;
  options.level = 2;
  const Solution solution = loseLevel(options);
  EXPECT_FALSE(solution.cleared);
  EXPECT_EQ(solution.ballsUsed, 3);
  const ReplayOutcome replay = replayRecording(2, solution.recording.text(), options.contentDir, kReplayFrames);
  EXPECT_EQ(replay.state, GameState::Lost);
  EXPECT_EQ(replay.bottlesDown, 0);
  EXPECT_EQ(replay.stars, 0);
}

TEST(LevelSolver, AThrowThatNeverLeavesTheSlingshotIsReported) {
  SolverOptions options;
  options.level = 2;
  // A pull inside the throw distance snaps the ball back to rest.
  const Trial trial = playShots(options, {Shot{30.0f, 0.6f}});
  EXPECT_EQ(trial.end, ShotEnd::NotThrown);
  EXPECT_EQ(trial.bottlesDown, 0);
}

TEST(LevelSolver, ALevelThatDoesNotExistHasNoBalls) {
  SolverOptions options;
  options.level = 150;
  EXPECT_EQ(ballsOfLevel(options), 0);
  EXPECT_FALSE(solveLevel(options).cleared);
}

}  // namespace
}  // namespace pelloran::levelsolver
