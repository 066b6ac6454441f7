/*
 * Keeps local position, rotation and scale as the truth and derives world values from them on
 * demand. Setters mark the transform and its subtree stale; the first world read then refreshes
 * the parent chain from the top down and caches the result. World setters convert into the
 * parent's space and go through the local setters, so they count as changes too.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace pelloran {

const Transform* Transform::parentTransform() const {
  const GameObject* parent = owner->parent();
  return parent ? &parent->transform() : nullptr;
}

// Stopping early relies on everything below a stale transform being stale already. refreshWorld()
// keeps that true by refreshing parents before children.
void Transform::worldChanged() {
  if (stale) return;
  stale = true;
  for (const auto& child : owner->children())
    if (child) child->transform().worldChanged();
}

void Transform::refreshWorld() const {
  if (!stale) return;
  // The same products as an uncached walk up the chain, so results are bit for bit the same.
  if (const Transform* parent = parentTransform()) {
    parent->refreshWorld();
    world = parent->world * localMatrix();
    worldRot = parent->worldRot * rotation;
    worldScale = parent->worldScale * scale;
  } else {
    world = localMatrix();
    worldRot = rotation;
    worldScale = scale;
  }
  stale = false;
}

void Transform::setLocalPosition(Vec3 p) {
  position = p;
  ++changes;
  worldChanged();
}

void Transform::setLocalRotation(Quat q) {
  rotation = q;
  ++changes;
  worldChanged();
}

void Transform::setLocalScale(Vec3 s) {
  scale = s;
  ++changes;
  worldChanged();
}

glm::mat4 Transform::localMatrix() const {
  // Read right to left: a point is scaled, then rotated, then moved.
  return glm::translate(glm::mat4(1.0f), position) * glm::toMat4(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

glm::mat4 Transform::worldMatrix() const {
  refreshWorld();
  return world;
}

Vec3 Transform::worldPosition() const {
  const Transform* parent = parentTransform();
  // Uses the parent's matrix only, leaving this transform's own cache untouched.
  return parent ? parent->transformPoint(position) : position;
}

Quat Transform::worldRotation() const {
  refreshWorld();
  return worldRot;
}

Vec3 Transform::lossyScale() const {
  refreshWorld();
  return worldScale;
}

void Transform::setWorldPosition(Vec3 p) {
  const Transform* parent = parentTransform();
  // Under an unrotated, unscaled parent at x = 3, a world x of 5 is stored as local x = 2.
  setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

void Transform::setWorldRotation(Quat q) {
  const Transform* parent = parentTransform();
  // Undoes the parent's turn first: 90 degrees wanted under a parent at 30 stores 60.
  setLocalRotation(parent ? glm::inverse(parent->worldRotation()) * q : q);
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(worldMatrix() * glm::vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace pelloran
