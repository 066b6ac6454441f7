/*
 * Tests the solver from the geometry of one shot up to the difficulty figures of a level. The
 * solving, losing and measuring tests play level 2 of the game's content, so a change to that
 * level can change their numbers. Recordings made by solveLevel and loseLevel are passed as text
 * to replayRecording, which has to reach the same outcome. The shot and tally tests use made-up
 * values and play no level.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/core/game_states.h"
#include "tools/levelsolver/difficulty.h"
#include "tools/levelsolver/level_solver.h"
#include "tools/levelsolver/replay.h"

namespace pelloran::levelsolver {
namespace {

// The frame limit for a replay: 60 * 90 = 5400 frames, or 90 seconds at 60 frames a second.
constexpr long kReplayFrames = 60L * 90;

TEST(Shot, ReleasePointLiesOppositeTheLaunchDirection) {
  const Vec2 middle{-6.5f, -1.0f};
  // The ball is pulled away from where it will fly: to launch straight up with a pull of 1.5 it is
  // released at -1.0 - 1.5 = -2.5. The level shot below moves it left in the same way, to -6.5 -
  // 1.2 = -7.7.
  const Vec2 up = releasePoint(middle, Shot{90.0f, 1.5f});
  EXPECT_NEAR(up.x, -6.5f, 1e-4f);
  EXPECT_NEAR(up.y, -2.5f, 1e-4f);
  const Vec2 flat = releasePoint(middle, Shot{0.0f, 1.2f});
  EXPECT_NEAR(flat.x, -7.7f, 1e-4f);
  EXPECT_NEAR(flat.y, -1.0f, 1e-4f);
}

TEST(Shot, GridAndNeighboursStayThrowable) {
  const std::vector<Shot> grid = shotGrid(-10.0f, 70.0f, 5.0f, {1.2f, 1.5f});
  // Both ends belong to the grid: from -10 to 70 in steps of 5 makes 80 / 5 + 1 = 17 angles, each
  // with two pulls.
  EXPECT_EQ(grid.size(), 17u * 2u);
  EXPECT_FLOAT_EQ(grid.back().angleDegrees, 70.0f);
  // The starting shot is already at the full pull of 1.5, so no neighbour may pull harder. The
  // angles stay within half the step of 5 degrees, apart from rounding.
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
  // One shot is kept per ball thrown, so the list and the count must agree.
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
  // The balls are lost without felling a bottle, so this checks a real loss and not an attempt
  // that just fell short.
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

TEST(Difficulty, SharesCountThrownFirstShotsOnly) {
  const auto trial = [](ShotEnd end, int down) {
    Trial t;
    t.end = end;
    t.bottlesDown = down;
    return t;
  };
  Difficulty d;
  // Before the first tally both shares would be 0 / 0; they must read as 0.
  EXPECT_EQ(d.progressShare(), 0.0f);
  EXPECT_EQ(d.clearShare(), 0.0f);
  // Five trials, but the one that was not thrown is left out, so the shares are of 4. Three felled
  // bottles (3, 1 and 2), which gives 0.75, and one cleared the level, which gives 0.25. The
  // timed-out throw still counts as progress.
  for (const Trial& t : {trial(ShotEnd::Cleared, 3), trial(ShotEnd::NextBall, 1), trial(ShotEnd::NextBall, 0),
                         trial(ShotEnd::TimedOut, 2), trial(ShotEnd::NotThrown, 0)})
    tallyFirstShot(d, t);
  EXPECT_EQ(d.shots, 4);
  EXPECT_EQ(d.progressing, 3);
  EXPECT_EQ(d.clearing, 1);
  EXPECT_FLOAT_EQ(d.progressShare(), 0.75f);
  EXPECT_FLOAT_EQ(d.clearShare(), 0.25f);
  d.target = 3;
  d.bottles = 4;
  d.balls = 3;
  d.fewestBalls = 1;
  EXPECT_EQ(describe(d), "target 3 of 4 bottles, 3 balls: 4 first throws, 75.0% fell a bottle, 25.0% clear, fewest balls 1; "
            "as a player 0 plays, 0.0% clear, 0.0% three stars");
  // Zero is not a number of balls here but the mark for "no clear found", and it is printed as
  // "none".
  d.fewestBalls = 0;
  EXPECT_NE(describe(d).find("fewest balls none"), std::string::npos);
}

TEST(Difficulty, MeasuresLevel2OverACoarseGrid) {
  SolverOptions options;
  options.level = 2;
  options.angleStep = 40.0f;
  options.pulls = {1.5f};
  const Difficulty d = measureDifficulty(options);
  // -10, 30 and 70 degrees at full pull.
  EXPECT_EQ(d.shots, 3);
  EXPECT_EQ(d.balls, 3);
  EXPECT_EQ(d.target, 2);
  EXPECT_EQ(d.bottles, 2);
  // A throw that clears the level also fells bottles, so clearing throws are a part of the
  // progressing ones.
  EXPECT_LE(d.clearing, d.progressing);
  EXPECT_GE(d.fewestBalls, 1);
  EXPECT_LE(d.fewestBalls, d.balls);
}

TEST(LevelSolver, ALevelThatDoesNotExistHasNoBalls) {
  SolverOptions options;
  options.level = 37;  // past the snow world's last level: no such level
  // A missing level has to end in zeros and an uncleared result, not in an exception or an endless
  // search.
  EXPECT_EQ(ballsOfLevel(options), 0);
  EXPECT_FALSE(solveLevel(options).cleared);
  EXPECT_EQ(measureDifficulty(options).shots, 0);
}

}  // namespace
}  // namespace pelloran::levelsolver
