#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class ParticleSystem;

/// Dust thrown up where a ball or a piece hits the ground hard: a burst of the ground's dust
/// effect at the contact point.
class GroundDust : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The dust effect (its particles live in the world, so one effect serves every hit).
  Ref<ParticleSystem> dust;
  /// Speed into the ground, world units a second, from which a hit raises dust.
  float minSpeed = 4.0f;
  /// Particles of a hit at minSpeed; a hit twice as fast raises twice as many, up to maxParticles.
  int particlesPerHit = 5;
  int maxParticlesPerHit = 14;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace pelloran
