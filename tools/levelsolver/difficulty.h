#pragma once

#include <string>

#include "tools/levelsolver/level_solver.h"
#include "tools/levelsolver/player_model.h"

namespace pelloran::levelsolver {

/// How forgiving a level is: what single first throws over the coarse grid do, and how few
/// balls the search needs to clear it.
struct Difficulty {
  /// First throws played that left the slingshot.
  int shots = 0;
  /// Of those, the ones that felled at least one bottle, and the ones that cleared the level.
  int progressing = 0;
  int clearing = 0;
  /// Bottles standing at the start, and how many must fall.
  int bottles = 0;
  int target = 0;
  /// Ordinary balls of the level, and the fewest the search cleared it with (0: no clear found).
  int balls = 0;
  int fewestBalls = 0;
  /// The stars the game stores when that clear is replayed (0: no clear found).
  int stars = 0;
  /// How the player model fared over its seeded plays.
  PlayerOutcome player;

  /// Share of first throws that felled a bottle (0 when none were played).
  float progressShare() const;
  /// Share of first throws that cleared the level (0 when none were played).
  float clearShare() const;
};

/// Counts one first throw's outcome; a throw that never left the slingshot is not counted.
void tallyFirstShot(Difficulty& difficulty, const Trial& trial);

/// Plays every throw of the coarse grid as the first ball, then (unless one of them cleared)
/// searches for the fewest balls; then plays the level as `model`.
Difficulty measureDifficulty(const SolverOptions& options, const PlayerModel& model = {});

/// "target 3 of 4 bottles, 3 balls: 51 first throws, 62.7% fell a bottle, 3.9% clear, fewest balls 1;
/// as a player 48 plays, 81.3% clear, 41.7% three stars".
std::string describe(const Difficulty& difficulty);

}  // namespace pelloran::levelsolver
