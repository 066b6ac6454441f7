#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

/// Keeps its object, and whatever audio it carries, alive across scene loads; a later copy is
/// removed as it arrives.
class BGSoundScript : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The kept object's component, or empty.
  static inline Ref<BGSoundScript> Instance;

  void awake() override;
};

}  // namespace pelloran
