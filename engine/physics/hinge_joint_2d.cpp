/*
 * Reads the hinge's settings from the scene data and copies them into the JointDef the world
 * builds from. Limits read from JSON are checked for order and range on the way in. Angles stay in
 * degrees throughout; the joint builder converts them.
 */
#include "engine/physics/hinge_joint_2d.h"

#include "engine/core/reflector.h"
#include "engine/physics/joint_fields.h"

namespace pelloran {

/// Limits beyond a whole turn either way mean nothing to the hinge.
constexpr float kWidestLimit = 360.0f;

template <>
struct FieldCodec<JointAngleLimits> {
  // Writes to out only after both checks pass, so a rejected pair leaves the old limits alone:
  // [-30, 45] is accepted, [45, -30] and [0, 400] are not.
  static std::string read(const Json& j, JointAngleLimits& out, const FieldContext& ctx) {
    Vec2 pair{0.0f};
    if (std::string error = FieldCodec<Vec2>::read(j, pair, ctx); !error.empty()) return "expected [min, max] in degrees";
    // Box2D asserts on a lower limit above the upper one.
    if (!(pair.x >= -kWidestLimit && pair.x <= pair.y && pair.y <= kWidestLimit))
      return "expected [min, max] in degrees with -360 <= min <= max <= 360";
    out = {pair.x, pair.y};
    return {};
  }
};

void HingeJoint2D::reflect(TypeInfo& type) {
  constexpr float kFastestMotor = 3600.0f;
  Reflector<HingeJoint2D> r(type, "HingeJoint2D");
  reflectJointFields(r)
      .field("useLimits", &HingeJoint2D::useLimits)
      .field("limits", &HingeJoint2D::limits)
      .field("useMotor", &HingeJoint2D::useMotor)
      .field("motorSpeed", &HingeJoint2D::motorSpeed, -kFastestMotor, kFastestMotor)
      .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque, 0.0f, static_cast<float>(kMaxJsonNumber));
}

void HingeJoint2D::describe(JointDef& def, float) const {
  def.kind = JointKind::Hinge;
  def.enableLimit = useLimits;
  def.lowerAngle = limits.min;
  def.upperAngle = limits.max;
  def.enableMotor = useMotor;
  def.motorSpeed = motorSpeed;
  def.maxMotorTorque = maxMotorTorque;
}

}  // namespace pelloran
