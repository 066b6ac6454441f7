#pragma once

#include "engine/physics/joint_2d.h"

namespace pelloran {

struct TypeInfo;

/// Holds its object rigidly to the connected body (or the world) as placed: glued and nailed
/// pieces that hold until hit hard enough (breakForce, breakTorque).
class WeldJoint2D : public Joint2D {
 public:
  static void reflect(TypeInfo& type);

 protected:
  void describe(JointDef& def, float startDistance) const override;
};

}  // namespace pelloran
