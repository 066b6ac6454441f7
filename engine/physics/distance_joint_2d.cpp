#include "engine/physics/distance_joint_2d.h"

#include <algorithm>

#include "engine/core/reflector.h"
#include "engine/physics/joint_fields.h"

namespace pelloran {
namespace {

/// Shorter than Box2D's slop the joint cannot hold; longer than any level.
constexpr float kShortest = 0.01f;
constexpr float kLongest = 1000.0f;
/// A spring stiffer than half the 50 Hz step rate would not settle.
constexpr float kStiffestSpring = 25.0f;

}  // namespace

void DistanceJoint2D::reflect(TypeInfo& type) {
  Reflector<DistanceJoint2D> r(type, "DistanceJoint2D");
  reflectJointFields(r)
      .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
      .field("distance", &DistanceJoint2D::distance, kShortest, kLongest)
      .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly)
      .field("frequency", &DistanceJoint2D::frequency, 0.0f, kStiffestSpring)
      .field("dampingRatio", &DistanceJoint2D::dampingRatio, 0.0f, 10.0f);
}

void DistanceJoint2D::describe(JointDef& def, float startDistance) const {
  def.kind = JointKind::Distance;
  def.length = std::clamp(autoConfigureDistance ? startDistance : distance, kShortest, kLongest);
  def.rope = maxDistanceOnly;
  def.frequency = frequency;
  def.dampingRatio = dampingRatio;
}

}  // namespace pelloran
