#pragma once

#include <string>
#include <vector>

#include "game/core/levels.h"

namespace pelloran::levelsolver {

/// A level as the curve sees it: where it is played and how often the player model clears it.
struct CurvePoint {
  int level = 0;
  float clearShare = 0.0f;
  /// The level's note names it a challenge level (a wall is allowed there, one a world).
  bool namedChallenge = false;
};

/// A clear share under this makes a level a wall.
inline constexpr float kWallShare = 0.02f;

/// The figures of one world, its levels in play order.
struct WorldCurve {
  World world = World::Forest;
  int levels = 0;
  /// Spearman's rank correlation between the place in play order and difficulty (1 − clear share).
  float rankCorrelation = 0.0f;
  float medianDifficulty = 0.0f;
  /// The last level's place among the world's levels from the hardest (1: the hardest; ties share
  /// the best place), and the places that make the hardest quarter.
  int lastLevelPlace = 0;
  int hardestQuarter = 0;
  /// Levels cleared by fewer than kWallShare of plays, and those whose note names no challenge.
  std::vector<int> walls;
  std::vector<int> unnamedWalls;
  /// The world's first levels (forest: the first three, which teach), and the smallest clear share
  /// among them.
  float firstLevelsLeastClear = 0.0f;
};

/// The whole play order's figures.
struct Curve {
  std::vector<WorldCurve> worlds;
  float rankCorrelation = 0.0f;

  /// What the design asks, one line per figure it misses; empty when all are met.
  std::vector<std::string> misses() const;
};

/// Levels in play order, every world's levels together.
Curve measureCurve(const std::vector<CurvePoint>& playOrder);

/// The figures as the lines printed under the difficulty table.
std::string describe(const Curve& curve);

/// Spearman's rank correlation of two equally long series (average ranks for ties); 0 when either
/// is constant or shorter than two.
float rankCorrelation(const std::vector<float>& a, const std::vector<float>& b);

}  // namespace pelloran::levelsolver
