#pragma once

#include "engine/physics/joint_2d.h"

namespace pelloran {

struct TypeInfo;

/// Keeps `anchor` and the connected end `distance` apart: a rigid rod, a spring (frequency above
/// 0), or with maxDistanceOnly a rope or chain that goes slack but never stretches.
class DistanceJoint2D : public Joint2D {
 public:
  static void reflect(TypeInfo& type);

  /// The distance is how far apart the two ends were placed.
  bool autoConfigureDistance = true;
  /// World units, used when autoConfigureDistance is off.
  float distance = 1.0f;
  /// A rope: the ends may come closer, never go farther apart.
  bool maxDistanceOnly = false;
  /// Spring of a joint that is not a rope: oscillations per second (0: rigid) and damping ratio.
  float frequency = 0.0f;
  float dampingRatio = 0.0f;

 protected:
  void describe(JointDef& def, float startDistance) const override;
};

}  // namespace pelloran
