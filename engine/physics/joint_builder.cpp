/*
 * Translates a JointDef into the matching Box2D definition and creates the joint in the given
 * world. bodiesOf() fills in what the kinds share, each build function adds its own part, and
 * buildB2Joint() chooses by kind. Degrees become radians here.
 */
#include "engine/physics/joint_builder.h"

#include <box2d/box2d.h>

#include <glm/trigonometric.hpp>

namespace pelloran {
namespace {

b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }

// The connected anchor goes with body A and the own anchor with body B; swap bodies and anchors
// only together, or the joint grips the wrong points.
template <class D>
D bodiesOf(const JointDef& def, b2Body* own, b2Body* other) {
  D d;
  d.bodyA = other;
  d.bodyB = own;
  d.localAnchorA = toB2(def.connectedLocalAnchor);
  d.localAnchorB = toB2(def.localAnchor);
  d.collideConnected = def.collideConnected;
  return d;
}

b2Joint* buildHinge(b2World& world, const JointDef& def, b2Body* own, b2Body* other) {
  auto d = bodiesOf<b2RevoluteJointDef>(def, own, other);
  d.referenceAngle = glm::radians(def.referenceAngle);
  d.enableLimit = def.enableLimit;
  d.lowerAngle = glm::radians(def.lowerAngle);
  d.upperAngle = glm::radians(def.upperAngle);
  d.enableMotor = def.enableMotor;
  d.motorSpeed = glm::radians(def.motorSpeed);
  d.maxMotorTorque = def.maxMotorTorque;
  return world.CreateJoint(&d);
}

b2Joint* buildDistance(b2World& world, const JointDef& def, b2Body* own, b2Body* other) {
  auto d = bodiesOf<b2DistanceJointDef>(def, own, other);
  d.length = def.length;
  d.maxLength = def.length;
  // A rope only stops stretching; a spring on a rope would push its ends apart when slack.
  d.minLength = def.rope ? 0.0f : def.length;
  // The spring needs room to move: length 4 allows 0 to 8 and pulls back towards 4, whereas a
  // rigid rod has both bounds at 4.
  if (!def.rope && def.frequency > 0.0f) {
    d.minLength = 0.0f;
    d.maxLength = 2.0f * def.length;
    // Derived from both bodies' masses as they are now, so masses must be set before the joint is
    // built.
    b2LinearStiffness(d.stiffness, d.damping, def.frequency, def.dampingRatio, other, own);
  }
  return world.CreateJoint(&d);
}

b2Joint* buildWeld(b2World& world, const JointDef& def, b2Body* own, b2Body* other) {
  auto d = bodiesOf<b2WeldJointDef>(def, own, other);
  d.referenceAngle = glm::radians(def.referenceAngle);
  return world.CreateJoint(&d);
}

}  // namespace

b2Joint* buildB2Joint(b2World& world, const JointDef& def, b2Body* own, b2Body* other) {
  switch (def.kind) {
    case JointKind::Hinge:
      return buildHinge(world, def, own, other);
    case JointKind::Distance:
      return buildDistance(world, def, own, other);
    case JointKind::Weld:
      return buildWeld(world, def, own, other);
  }
  // The world uses the result without a null test, so a new kind needs its own case above.
  return nullptr;
}

}  // namespace pelloran
