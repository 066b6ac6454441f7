#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/scenery/marker_mover.h"

namespace pelloran {

/// Slides `childTransf` between where it starts and the marker `transfB`, forever, turning as
/// soon as it is within 0.1 of an end.
class BackAndForthMover : public MarkerMover {
 public:
  void update() override;
};

/// A plank or platform sliding sideways; the direction is where the scene puts its marker.
class MoveLeftandRight final : public BackAndForthMover {
 public:
  static void reflect(TypeInfo& type) { reflectFields(type, "MoveLeftandRight"); }
};

/// The same slide, named for markers placed above or below.
class MoveUpandDown final : public BackAndForthMover {
 public:
  static void reflect(TypeInfo& type) { reflectFields(type, "MoveUpandDown"); }
};

/// Carries `positionA` to the marker `positionB`, then back and forth between `positionB` and
/// `positionC`; its starting point is never visited again.
class MovePlanks11 final : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;

  Vec3 posA{0.0f};
  Vec3 posB{0.0f};
  Vec3 posC{0.0f};
  Vec3 nextPosition{0.0f};

 private:
  float speed = 1.0f;
  Ref<GameObject> positionA;
  Ref<GameObject> positionB;
  Ref<GameObject> positionC;
};

}  // namespace pelloran
