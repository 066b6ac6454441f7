/*
 * Reflects only the shared joint fields and marks the definition as a weld, ignoring the start
 * distance.
 */
#include "engine/physics/weld_joint_2d.h"

#include "engine/core/reflector.h"
#include "engine/physics/joint_fields.h"

namespace pelloran {

void WeldJoint2D::reflect(TypeInfo& type) {
  Reflector<WeldJoint2D> r(type, "WeldJoint2D");
  reflectJointFields(r);
}

void WeldJoint2D::describe(JointDef& def, float) const { def.kind = JointKind::Weld; }

}  // namespace pelloran
