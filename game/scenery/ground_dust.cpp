/*
 * Answers a collision with a particle burst at the contact point, sized by how fast the body
 * struck along the contact normal.
 */
#include "game/scenery/ground_dust.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflector.h"
#include "engine/physics/collision.h"
#include "engine/render/particle_system.h"

namespace pelloran {

void GroundDust::reflect(TypeInfo& type) {
  Reflector<GroundDust>(type, "GroundDust")
      .field("dust", &GroundDust::dust)
      .field("minSpeed", &GroundDust::minSpeed)
      .field("particlesPerHit", &GroundDust::particlesPerHit)
      .field("maxParticlesPerHit", &GroundDust::maxParticlesPerHit);
}

void GroundDust::onCollisionEnter(const Collision& collision) {
  ParticleSystem* effect = dust.get();
  // A `minSpeed` of 0 or less turns the dust off, which also protects the division below.
  if (!effect || !collision.rigidbody || minSpeed <= 0.0f) return;
  // Only the speed into the ground counts: a ball rolling along it raises nothing.
  const float into = std::abs(glm::dot(collision.relativeVelocity, collision.normal));
  if (into < minSpeed) return;
  // With the defaults, a hit at 10 gives 5 × 10 / 4 = 12.5, cut to 12; from 11.2 upward the cap of
  // 14 holds.
  const float count = static_cast<float>(particlesPerHit) * into / minSpeed;
  effect->emitAt(collision.point, std::min(maxParticlesPerHit, static_cast<int>(count)));
}

}  // namespace pelloran
