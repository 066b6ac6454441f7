#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class ParticleSystem;

/// The particle effects the slingshot fires once per throw.
class BirdAnimations : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The effect group of the current scene, or empty.
  static inline Ref<BirdAnimations> Instance;

  /// Every particle effect on this object and below it, found when the scene starts.
  std::vector<Ref<ParticleSystem>> anims;

  /// Each effect emits exactly one particle.
  void PlayAnimations();

  void start() override;
};

}  // namespace pelloran
