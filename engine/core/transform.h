#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/core/math.h"

namespace pelloran {

class GameObject;

/// Position, rotation and scale of a scene object, local to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return position; }
  Quat localRotation() const { return rotation; }
  Vec3 localScale() const { return scale; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);

  /// World-space values, through the parent chain.
  Vec3 worldPosition() const;
  Quat worldRotation() const;
  /// Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
  Vec3 lossyScale() const;
  void setWorldPosition(Vec3 p);
  void setWorldRotation(Quat q);

  /// Shorthands for the play plane.
  Vec2 position2D() const { return Vec2(worldPosition()); }
  float angleZDegrees() const { return angleZ(worldRotation()); }
  void setAngleZDegrees(float degrees) { setWorldRotation(rotationZ(degrees)); }

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  /// Grows each time this transform's local values are set; followers (physics bodies) compare it.
  std::uint32_t changeCount() const { return changes; }

  GameObject& gameObject() const { return *owner; }

  /// The world values of this transform and everything under it must be worked out again (its
  /// parent changed). Setting local values does this by itself.
  void worldChanged();

 private:
  const Transform* parentTransform() const;
  /// Brings the cached world values up to date, parents first.
  void refreshWorld() const;

  GameObject* owner;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::uint32_t changes = 0;
  // World values cached from the parent chain. A stale transform's descendants are all stale, so
  // marking stops at the first one already stale.
  mutable glm::mat4 world{1.0f};
  mutable Quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldScale{1.0f};
  mutable bool stale = true;
};

}  // namespace pelloran
