#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class ParticleSystem;

/// A pond's splash: whatever body falls into the pond's trigger throws up a burst of drops where
/// it breaks the surface. Its particles have their own random numbers and no bodies.
class WaterSplash : public Component {
 public:
  static void reflect(TypeInfo& type);

  Ref<ParticleSystem> splash;
  int drops = 14;

  void onTriggerEnter(const Collider& other) override;
};

}  // namespace pelloran
