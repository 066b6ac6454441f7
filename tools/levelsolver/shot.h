#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pelloran::levelsolver {

/// One throw: the direction the ball leaves in and how far the band is pulled.
struct Shot {
  /// Launch direction, degrees counter-clockwise from +x (the ball is pulled the opposite way).
  float angleDegrees = 30.0f;
  /// Distance from the band middle, world units; throws need more than 1, the circle ends at 1.5.
  float pull = 1.5f;
};

/// Where the pointer lets go for a shot, given the band middle (world units).
Vec2 releasePoint(Vec2 bandMiddle, const Shot& shot);

/// The coarse search grid: every angle from `firstAngle` to `lastAngle` by `angleStep`, each with
/// every pull in `pulls`.
std::vector<Shot> shotGrid(float firstAngle, float lastAngle, float angleStep, const std::vector<float>& pulls);

/// Shots close to `around` (half and quarter steps of angle, a little more and less pull), for
/// refining a promising throw; pulls stay inside the throwable range.
std::vector<Shot> shotsNear(const Shot& around, float angleStep);

/// "30.0° × 1.50" for reports.
std::string describe(const Shot& shot);

}  // namespace pelloran::levelsolver
