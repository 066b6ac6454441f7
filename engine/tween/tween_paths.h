#pragma once

// The offset paths of shakes and punches (internal to the tween module).

#include <cstdint>

#include "engine/core/math.h"

namespace pelloran {

/// How a shake moves: the movements, each a straight line between turning points.
struct ShakePath {
  Vec3 strength{1.0f, 1.0f, 0.0f};
  int vibrato = 10;
  float duration = 1.0f;
  float randomness = 90.0f;
  bool snapping = false;
  bool fadeOut = true;
  std::uint64_t seed = 0;
};

/// Offset from the start of a shake at progress p (0…1); exactly zero at both ends. Each
/// component stays within the strength of its axis.
Vec3 shakeOffset(const ShakePath& path, float p);

/// Offset of a punch at progress p (0…1): out to `punch`, then swinging back and forth about the
/// start with shrinking rebounds; exactly zero at both ends and never longer than `punch`.
Vec3 punchOffset(Vec3 punch, int vibrato, float duration, float elasticity, float p);

}  // namespace pelloran
