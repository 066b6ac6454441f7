/*
 * Works out where a joint holds its two bodies, and queues or removes the joint in the physics
 * world as the component is enabled or disabled. definition() does this once, turning both anchors
 * into body frames and leaving the rest to the kind's describe(). The connected end's world
 * position is later computed back from that stored result and the current transforms.
 */
#include "engine/physics/joint_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace pelloran {
namespace {

/// A world point in the frame of a body whose object stands at `origin`, turned `degrees`.
Vec2 toBodyFrame(Vec2 world, Vec2 origin, float degrees) {
  // Turns by the negative angle to undo the body's rotation: for a body at (1, 0) turned 90
  // degrees, the world point (1, 2) becomes (2, 0).
  const float a = -glm::radians(degrees);
  const Vec2 d = world - origin;
  return Vec2(std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y);
}

Vec2 toWorld(Vec2 local, Vec2 origin, float degrees) {
  const float a = glm::radians(degrees);
  return origin + Vec2(std::cos(a) * local.x - std::sin(a) * local.y, std::sin(a) * local.x + std::cos(a) * local.y);
}

Vec2 worldPoint(const GameObject& object, Vec2 local) { return Vec2(object.transform().transformPoint(Vec3(local, 0.0f))); }

}  // namespace

Joint2D::~Joint2D() {
  // The built Box2D joint carries this component's address as user data, so it must not outlive
  // the component.
  if (joint) engine().physics().removeJoint(*this);
}

void Joint2D::onEnable() { engine().physics().addJoint(*this); }

void Joint2D::onDisable() { engine().physics().removeJoint(*this); }

GameObject& Joint2D::bodyObjectOf(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent())
    if (o->findComponent<Rigidbody2D>([](const Rigidbody2D& r) { return r.isActiveAndEnabled(); })) return *o;
  return object;
}

const JointDef& Joint2D::definition() {
  // Frozen after the first call: later changes to the anchors or the kind's settings are not
  // picked up, even when the joint is built again.
  if (configured) return def;
  configured = true;
  GameObject& self = bodyObjectOf(gameObject());
  const Vec2 selfOrigin = self.transform().position2D();
  const float selfAngle = self.transform().angleZDegrees();
  const Vec2 worldA = worldPoint(gameObject(), anchor);
  def.localAnchor = toBodyFrame(worldA, selfOrigin, selfAngle);
  def.collideConnected = enableCollision;

  GameObject* other = connectedBody.get();
  Vec2 worldB = worldA;
  if (!autoConfigureConnectedAnchor) worldB = worldPoint(other ? *other : gameObject(), connectedAnchor);
  if (other) {
    GameObject& otherBody = bodyObjectOf(*other);
    const float otherAngle = otherBody.transform().angleZDegrees();
    def.connectedLocalAnchor = toBodyFrame(worldB, otherBody.transform().position2D(), otherAngle);
    // An own body placed at 30 degrees against another at 10 gives 20, the relative angle that
    // counts as zero turn.
    def.referenceAngle = selfAngle - otherAngle;
  } else {
    def.connectedLocalAnchor = worldB;
    def.referenceAngle = selfAngle;
  }
  describe(def, glm::length(worldB - worldA));
  return def;
}

Vec2 Joint2D::worldAnchor() const { return worldPoint(gameObject(), anchor); }

Vec2 Joint2D::worldConnectedAnchor() const {
  if (!configured) return worldAnchor();
  GameObject* other = connectedBody.get();
  // Unset means the joint holds to the world, whose frame makes the stored anchor a world point
  // already. A reference that was set but whose object is gone falls back to the own anchor.
  if (!other) return connectedBody.isUnset() ? def.connectedLocalAnchor : worldAnchor();
  const GameObject& otherBody = bodyObjectOf(*other);
  return toWorld(def.connectedLocalAnchor, otherBody.transform().position2D(), otherBody.transform().angleZDegrees());
}

}  // namespace pelloran
