#include "game/workshop/edge_snap.h"

#include <cmath>

namespace pelloran {
namespace {

/// Keeps the smaller move of the two.
void consider(std::optional<float>& best, float move, float reach) {
  if (std::abs(move) <= reach && (!best || std::abs(move) < std::abs(*best))) best = move;
}

/// Overlap on one axis by more than a hair: touching corners do not make neighbours.
bool overlaps(float minA, float maxA, float minB, float maxB) {
  constexpr float kHair = 0.01f;
  return minA < maxB - kHair && minB < maxA - kHair;
}

}  // namespace

EdgeSnap snapToEdges(const WorldRect& moving, std::span<const WorldRect> neighbours, float reach) {
  EdgeSnap snap;
  for (const WorldRect& other : neighbours) {
    if (overlaps(moving.min.x, moving.max.x, other.min.x, other.max.x)) {
      consider(snap.y, other.max.y - moving.min.y, reach);
      consider(snap.y, other.min.y - moving.max.y, reach);
    }
    if (overlaps(moving.min.y, moving.max.y, other.min.y, other.max.y)) {
      consider(snap.x, other.max.x - moving.min.x, reach);
      consider(snap.x, other.min.x - moving.max.x, reach);
    }
  }
  return snap;
}

}  // namespace pelloran
