#pragma once

#include "engine/core/math.h"

namespace pelloran {

/// The kinds of joint the physics world builds.
enum class JointKind { Hinge, Distance, Weld };

/// What the physics world builds one joint from (Box2D's joint-definition pattern). The joint
/// components fill it in. Anchors are in their bodies' frames (body origin and angle, unscaled);
/// the world's own body, used when there is no connected body, stands unturned at the origin.
/// Angles are degrees, counter-clockwise positive, of the joint's own body against the other.
struct JointDef {
  JointKind kind = JointKind::Hinge;
  Vec2 localAnchor{0.0f};
  Vec2 connectedLocalAnchor{0.0f};
  /// The own body's angle minus the other's as placed (hinge and weld keep it).
  float referenceAngle = 0.0f;
  /// Whether the two joined bodies still collide with each other.
  bool collideConnected = false;

  // Hinge: turning within limits (from the placed angle), optionally driven, or braked at speed 0,
  // by a motor.
  bool enableLimit = false;
  float lowerAngle = 0.0f;
  float upperAngle = 0.0f;
  bool enableMotor = false;
  float motorSpeed = 0.0f;
  float maxMotorTorque = 0.0f;

  // Distance: the anchors kept `length` apart; a rope only keeps them from going farther.
  float length = 1.0f;
  bool rope = false;
  /// Springiness of a distance joint that is not a rope, in Hz and as a damping ratio; 0 Hz: rigid.
  float frequency = 0.0f;
  float dampingRatio = 0.0f;
};

}  // namespace pelloran
