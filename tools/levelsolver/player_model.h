#pragma once

#include <cstdint>

#include "tools/levelsolver/level_solver.h"

namespace pelloran::levelsolver {

/// A person playing a level: before each throw they pick a standing bottle, find on the dotted
/// path the pull that reaches it (mostly the full pull, a flat throw more often than a lob), and
/// let go with the aim error of a hand on a mouse or a screen.
struct PlayerModel {
  /// Plays per level: enough that a share moves by less than a few per cent between seeds.
  int plays = 48;
  /// Spread (one standard deviation) of the launch angle, degrees, and of the pull, as a share.
  float angleErrorDegrees = 2.0f;
  float pullError = 0.04f;
  /// How often a throw means to pull to the limit, and how often it takes the high arc.
  float fullPullChance = 0.6f;
  float lobChance = 0.25f;
  /// The first play's seed; play i uses seed + i.
  std::uint64_t seed = 1;
};

/// How a level went for the model over all its plays.
struct PlayerOutcome {
  int plays = 0;
  int cleared = 0;
  int threeStars = 0;

  /// Share of plays that cleared the level with its balls, and that earned three stars.
  float clearShare() const;
  float threeStarShare() const;
};

/// One play of the model: the throws it made and the stars it earned (0: not cleared).
struct PlayerPlay {
  std::vector<Shot> shots;
  int stars = 0;
  Recording recording;
};

/// Plays the level once as the model, with the play's own seed.
PlayerPlay playAsPlayer(const SolverOptions& options, const PlayerModel& model, std::uint64_t seed);

/// Plays the level `model.plays` times with seeds seed, seed + 1, …
PlayerOutcome measureAsPlayer(const SolverOptions& options, const PlayerModel& model);

}  // namespace pelloran::levelsolver
