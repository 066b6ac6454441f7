#include "engine/tween/tween_paths.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace pelloran {
namespace {

// Turning points of a path: the start, the movements, back to the start; at least one movement.
int turningPoints(int vibrato, float duration) {
  const float count = static_cast<float>(vibrato) * duration;
  return std::max(2, static_cast<int>(std::floor(count + 1e-4f)));
}

// Uniform in [0, 1) from a seed and an index; a hash rather than a stream so any point of the
// path can be had without replaying the ones before it.
float hashUnit(std::uint64_t seed, std::uint64_t index) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + index + 0x632BE59BD9B4E019ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float fadeAt(bool fadeOut, int point, int lastPoint) {
  if (!fadeOut || lastPoint <= 1) return 1.0f;
  return 1.0f - static_cast<float>(point - 1) / static_cast<float>(lastPoint - 1);
}

Vec3 shakePoint(const ShakePath& path, int point, int lastPoint) {
  if (point <= 0 || point >= lastPoint) return Vec3(0.0f);
  const float randomness = std::clamp(path.randomness, 0.0f, 180.0f);
  // Each movement heads roughly back the way the last one came, turned by up to `randomness`.
  const float baseDegrees = 360.0f * hashUnit(path.seed, 0);
  const float jitter =
      (2.0f * hashUnit(path.seed, static_cast<std::uint64_t>(point)) - 1.0f) * randomness;
  const float radians = glm::radians(baseDegrees + 180.0f * static_cast<float>(point - 1) + jitter);
  const float depth =
      2.0f * hashUnit(path.seed, static_cast<std::uint64_t>(point + lastPoint)) - 1.0f;
  return Vec3(std::cos(radians), std::sin(radians), depth) * path.strength *
         fadeAt(path.fadeOut, point, lastPoint);
}

Vec3 punchPoint(Vec3 punch, float elasticity, int point, int lastPoint) {
  if (point <= 0 || point >= lastPoint) return Vec3(0.0f);
  const float side = point % 2 == 1 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
  return punch * side * fadeAt(true, point, lastPoint);
}

template <class PointAt>
Vec3 sample(int lastPoint, float p, PointAt pointAt) {
  if (p <= 0.0f || p >= 1.0f) return Vec3(0.0f);
  const float along = p * static_cast<float>(lastPoint);
  const int index = std::min(static_cast<int>(along), lastPoint - 1);
  return glm::mix(pointAt(index), pointAt(index + 1), along - static_cast<float>(index));
}

}  // namespace

Vec3 shakeOffset(const ShakePath& path, float p) {
  const int lastPoint = turningPoints(path.vibrato, path.duration);
  const Vec3 offset =
      sample(lastPoint, p, [&](int point) { return shakePoint(path, point, lastPoint); });
  // Toward zero, so a snapped shake still stays within its strength.
  return path.snapping ? glm::trunc(offset) : offset;
}

Vec3 punchOffset(Vec3 punch, int vibrato, float duration, float elasticity, float p) {
  const int lastPoint = turningPoints(vibrato, duration);
  return sample(lastPoint, p,
                [&](int point) { return punchPoint(punch, elasticity, point, lastPoint); });
}

}  // namespace pelloran
