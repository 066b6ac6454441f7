#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AudioSource;
class Explodable;

/// A plank meant to shatter when a tracked block strikes it. Nothing gives it a fracture
/// component, so as the levels stand it never shatters.
class BrickBreak : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Kept for the scenes; nothing plays it.
  Ref<AudioSource> audioSource;
  /// Kept for the scenes; nothing reads it.
  int count = 0;
  bool firstTime = true;

  /// Shatters the plank with a blast and keeps its fragments for the next clean-up.
  void explodebottle();

  void onCollisionEnter(const Collision& collision) override;

 private:
  Ref<Explodable> _explodable;
};

}  // namespace pelloran
