/*
 * Measures how forgiving one level is. measureDifficulty loads the level once for its starting
 * figures, has the player model play it, then throws each shot of the grid as a lone first ball
 * and tallies the trial. The wider search runs only when no single ball cleared the level, and the
 * recording of the clear that was found is replayed for its stars. describe turns the result into
 * one line of text.
 */
#include "tools/levelsolver/difficulty.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "tools/levelsolver/replay.h"

#include "game/core/global.h"

namespace pelloran::levelsolver {

namespace {
// A search stops a play once its outcome is known; the stars come from playing the clear through
// the way the game does, result panel and all.
constexpr long kReplayFrameLimit = 60L * 90;

int storedStars(const SolverOptions& options, const Recording& clear) {
  return replayRecording(options.level, clear.text(), options.contentDir, kReplayFrameLimit, options.levelText).stars;
}

float share(int part, int whole) { return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f; }
}  // namespace

float Difficulty::progressShare() const { return share(progressing, shots); }

float Difficulty::clearShare() const { return share(clearing, shots); }

void tallyFirstShot(Difficulty& difficulty, const Trial& trial) {
  if (trial.end == ShotEnd::NotThrown) return;
  ++difficulty.shots;
  // The two tests are independent, so a clear that felled bottles counts in both shares.
  if (trial.bottlesDown > 0) ++difficulty.progressing;
  if (trial.end == ShotEnd::Cleared) ++difficulty.clearing;
}

Difficulty measureDifficulty(const SolverOptions& options, const PlayerModel& model) {
  Difficulty difficulty;
  {
    // The braces end this run before any other play begins. Global::TotalbirdCount is
    // process-wide, so it is read here, while it still belongs to the level just loaded.
    LevelRun run(options.level, options.contentDir, options.templates, options.clips, options.levelText);
    if (!run.loaded()) return difficulty;
    difficulty.bottles = static_cast<int>(run.engine().findObjectsWithTag("Pig").size());
    difficulty.target = run.target();
    difficulty.balls = Global::TotalbirdCount;
  }
  difficulty.player = measureAsPlayer(options, model);
  std::optional<Recording> oneBallClear;
  for (const Shot& shot : shotGrid(options.firstAngle, options.lastAngle, options.angleStep, options.pulls)) {
    Trial trial = playShots(options, {shot});
    tallyFirstShot(difficulty, trial);
    // The tally has to come before this move, which may empty the trial's recording. Only the
    // first clear in grid order is kept, but the loop goes on so that the shares cover the whole
    // grid.
    if (trial.end == ShotEnd::Cleared && !oneBallClear) oneBallClear = std::move(trial.recording);
  }
  if (oneBallClear) {
    difficulty.fewestBalls = 1;
    difficulty.stars = storedStars(options, *oneBallClear);
    return difficulty;
  }
  const Solution solution = solveLevel(options);
  if (solution.cleared) {
    difficulty.fewestBalls = solution.ballsUsed;
    difficulty.stars = storedStars(options, solution.recording);
  }
  return difficulty;
}

std::string describe(const Difficulty& difficulty) {
  char fewest[16] = "none";
  if (difficulty.fewestBalls > 0) std::snprintf(fewest, sizeof fewest, "%d", difficulty.fewestBalls);
  char text[240] = {};
  std::snprintf(text, sizeof text,
                "target %d of %d bottles, %d balls: %d first throws, %.1f%% fell a bottle, %.1f%% clear, fewest balls %s; "
                "as a player %d plays, %.1f%% clear, %.1f%% three stars",
                difficulty.target, difficulty.bottles, difficulty.balls, difficulty.shots, static_cast<double>(difficulty.progressShare() * 100.0f),
                static_cast<double>(difficulty.clearShare() * 100.0f), fewest, difficulty.player.plays,
                static_cast<double>(difficulty.player.clearShare() * 100.0f),
                static_cast<double>(difficulty.player.threeStarShare() * 100.0f));
  return text;
}

}  // namespace pelloran::levelsolver
