#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

/// A scene's blast: pushes the dynamic bodies within `radius` of a point away from it.
class ExplosionForce : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Force at the centre, newtons over one physics step; falls to 0 at `radius`.
  float force = 50.0f;
  float radius = 5.0f;
  /// Extra upward push, as a share of the outward force.
  float upliftModifier = 1.0f;

  /// Pushes the bodies near `position` (its z is ignored).
  void doExplosion(Vec3 position);
};

}  // namespace pelloran
