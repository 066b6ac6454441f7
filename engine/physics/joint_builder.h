#pragma once

// Inside the physics layer only: turns a joint definition into a Box2D joint.

#include "engine/physics/joint_def.h"

class b2Body;
class b2Joint;
class b2World;

namespace pelloran {

/// Builds the joint between `own` (the joint component's body) and `other`; not during a step.
/// Box2D's body A is `other`, so that angles grow as the own body turns counter-clockwise.
b2Joint* buildB2Joint(b2World& world, const JointDef& def, b2Body* own, b2Body* other);

}  // namespace pelloran
