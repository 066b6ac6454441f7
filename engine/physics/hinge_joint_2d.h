#pragma once

#include "engine/physics/joint_2d.h"

namespace pelloran {

struct TypeInfo;

/// How far a hinged body may turn from the angle it was placed at, in degrees (counter-clockwise
/// positive); the scene file writes [min, max].
struct JointAngleLimits {
  float min = 0.0f;
  float max = 0.0f;
};

/// Lets its object turn about `anchor` on the connected body or a fixed point of the world
/// (seesaws, swinging planks, doors), within limits if useLimits, driven or braked by a motor if
/// useMotor: a motor at speed 0 with a small torque is a hinge with friction.
class HingeJoint2D : public Joint2D {
 public:
  static void reflect(TypeInfo& type);

  bool useLimits = false;
  JointAngleLimits limits;
  bool useMotor = false;
  /// Degrees per second, counter-clockwise positive.
  float motorSpeed = 0.0f;
  /// Newton metres the motor may use to keep its speed.
  float maxMotorTorque = 0.0f;

 protected:
  void describe(JointDef& def, float startDistance) const override;
};

}  // namespace pelloran
