#include "game/workshop/edge_snap.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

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

/// Grows the box by the object's solid colliders and its children's; false when it met none.
bool growByColliders(const GameObject& object, WorldRect& box, bool& any) {
  for (const Collider* collider : object.getComponents<Collider>()) {
    if (collider->isTrigger) continue;
    for (const Vec2 local : collider->outline()) {
      const Vec2 p(object.transform().transformPoint(Vec3(local, 0.0f)));
      box = any ? WorldRect{glm::min(box.min, p), glm::max(box.max, p)} : WorldRect{p, p};
      any = true;
    }
  }
  for (const auto& child : object.children()) growByColliders(*child, box, any);
  return any;
}

}  // namespace

std::optional<WorldRect> colliderBox(const GameObject& object) {
  WorldRect box;
  bool any = false;
  if (!growByColliders(object, box, any)) return std::nullopt;
  return box;
}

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
