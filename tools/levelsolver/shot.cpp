/*
 * Lists the throws a search can try and turns a throw into a pointer position or report text.
 */
#include "tools/levelsolver/shot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pelloran::levelsolver {

namespace {
constexpr float kMinPull = 1.05f;
constexpr float kMaxPull = 1.5f;
}  // namespace

Vec2 releasePoint(Vec2 bandMiddle, const Shot& shot) {
  const float a = glm::radians(shot.angleDegrees);
  // The band is pulled against the launch direction: pull 1.5 at 0 degrees lets go 1.5 units left
  // of the middle.
  return bandMiddle - shot.pull * Vec2(std::cos(a), std::sin(a));
}

std::vector<Shot> shotGrid(float firstAngle, float lastAngle, float angleStep, const std::vector<float>& pulls) {
  std::vector<Shot> grid;
  // The small slack keeps the last angle despite rounding: -10 to 70 by 5 gives 17 angles.
  for (float angle = firstAngle; angle <= lastAngle + 1e-3f; angle += angleStep)
    for (float pull : pulls) grid.push_back(Shot{angle, pull});
  return grid;
}

std::vector<Shot> shotsNear(const Shot& around, float angleStep) {
  std::vector<Shot> near;
  for (float da : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
    for (float dp : {-0.05f, 0.0f, 0.05f}) {
      if (da == 0.0f && dp == 0.0f) continue;
      const float pull = std::clamp(around.pull + dp, kMinPull, kMaxPull);
      // At pull 1.5, +0.05 is clamped back to 1.5, which at the same angle would repeat `around`.
      if (da == 0.0f && pull == around.pull) continue;
      near.push_back(Shot{around.angleDegrees + da * angleStep, pull});
    }
  return near;
}

std::string describe(const Shot& shot) {
  char text[48] = {};
  std::snprintf(text, sizeof text, "%.2f deg x %.2f", static_cast<double>(shot.angleDegrees),
                static_cast<double>(shot.pull));
  return text;
}

}  // namespace pelloran::levelsolver
