#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/scenery/marker_mover.h"

namespace pelloran {

/// Carries `childTransf` one way to the marker `transfB`, then jumps it back to where it started
/// and carries it again, forever (drifting clouds, a conveyor of scenery).
class LoopMover : public MarkerMover {
 public:
  void update() override;

 protected:
  /// Where each new pass begins.
  virtual Vec3 restartPosition() const { return posA; }
};

/// A large piece of scenery on a loop.
class cBigMove final : public LoopMover {
 public:
  static void reflect(TypeInfo& type) { reflectFields(type, "cBigMove"); }
};

/// A small piece of scenery on a loop.
class cSmall1Move final : public LoopMover {
 public:
  static void reflect(TypeInfo& type) { reflectFields(type, "cSmall1Move"); }
};

/// A cloud on a loop.
class moveClouds final : public LoopMover {
 public:
  static void reflect(TypeInfo& type) { reflectFields(type, "moveClouds"); }
};

/// A loop whose later passes start at the marker `nextLoopObj` instead of its own start: the
/// first pass can begin mid-screen, the rest come in from the edge.
class cSmallMove final : public LoopMover {
 public:
  static void reflect(TypeInfo& type);
  void start() override;

  Vec3 nextLoopStart{0.0f};

 protected:
  Vec3 restartPosition() const override { return nextLoopStart; }

 private:
  Ref<GameObject> nextLoopObj;
};

/// Two clouds carried toward the same marker at the same speed, each jumping back to its own
/// start when it arrives.
class moveClouds1 final : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;

  Vec3 posA{0.0f};
  Vec3 posCloudSmall{0.0f};
  Vec3 posB{0.0f};

 private:
  float speed = 1.0f;
  Ref<GameObject> transfB;
  Ref<GameObject> childTransf;
  Ref<GameObject> cloudSmall;
};

}  // namespace pelloran
