#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AudioSource;
class Explodable;

/// A plank that stays whole. A "Brick"-tagged block striking it would shatter it half a second
/// later only if it held a fracture component, and nothing gives it one: the reference is
/// neither saved nor looked up when the scene starts.
class BrickBreak : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Kept for the scenes; nothing plays it.
  Ref<AudioSource> audioSource;
  /// Kept for the scenes; nothing reads it.
  int count = 0;
  /// Set until the plank's first contact of any kind.
  bool firstTime = true;

  /// Shatters the plank's fracture component with a blast and keeps its fragments for the next
  /// clean-up; does nothing without one (always, as the plank stands).
  void explodebottle();

  void onCollisionEnter(const Collision& collision) override;

 private:
  Ref<Explodable> _explodable;
};

}  // namespace pelloran
