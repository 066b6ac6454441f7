#pragma once

#include "engine/core/math.h"

namespace pelloran {

class Collider;
class GameObject;
class Rigidbody2D;

/// A contact that began during the last physics step, as one of its two sides sees it.
/// Valid only during the onCollisionEnter call; keep handles, not these pointers.
struct Collision {
  /// The other side: its collider, its object and its body (nullptr for a static collider).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// This side's collider.
  Collider* otherCollider = nullptr;
  /// Body velocities when the contact was reported (zero for static colliders), world units/s.
  Vec2 otherVelocity{0.0f};
  Vec2 ownVelocity{0.0f};
  /// Other minus own velocity.
  Vec2 relativeVelocity{0.0f};
  /// A world point of the contact and its normal (pointing from this side to the other).
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
};

}  // namespace pelloran
