#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace pelloran {

class GameObject;
class Rigidbody2D;
class PhysicsWorld;

/// One shape of a collider in its object's local space (before the object's scale).
struct ColliderShape {
  enum class Kind { Circle, Polygon, Chain };
  Kind kind = Kind::Polygon;
  /// Circle: centre in points[0]; polygon: 3–8 convex points; chain: 2 or more points.
  std::vector<Vec2> points;
  float radius = 0.0f;
  /// Chain only: closed into a loop.
  bool loop = false;
};

/// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object
/// or a parent; without one it is static. Shapes follow the object's world scale.
class Collider : public Component {
 public:
  ~Collider() override;

  /// A sensor: reports onTriggerEnter instead of colliding.
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.0f;
  float density = 1.0f;
  /// Colliders sharing a negative group never touch each other (fragments use it).
  int collisionGroup = 0;
  /// Shift of the shape in the object's local space.
  Vec2 offset{0.0f};

  /// The body this collider moves with, or nullptr when static.
  Rigidbody2D* attachedRigidbody() const;
  /// True when a world point lies inside the collider (false while it has no shape in the world).
  bool overlapPoint(Vec2 worldPoint);
  /// The collider's outline in its object's local space (none for edge chains).
  virtual std::vector<Vec2> outline() const = 0;
  /// Settings changed at run time (shape, trigger, material): rebuilt before the next step.
  void markChanged();

  void onEnable() override;
  void onDisable() override;

 protected:
  /// Shapes in the object's local space, before scale; content errors are logged, not thrown.
  virtual std::vector<ColliderShape> shapes() const = 0;

 private:
  friend class PhysicsWorld;
  b2Body* body = nullptr;
  /// The static body this collider made for itself when it has no Rigidbody2D.
  bool ownsBody = false;
  /// Waiting in the world's list of colliders to rebuild.
  bool queued = false;
  /// Build order, for stable query results.
  std::uint64_t serial = 0;
  std::vector<b2Fixture*> fixtures;
};

}  // namespace pelloran
