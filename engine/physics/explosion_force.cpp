/*
 * Adds to each dynamic body near a point a force directed away from it, weaker with distance, plus
 * an upward share, using the world's radius query to find the bodies.
 */
#include "engine/physics/explosion_force.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace pelloran {

void ExplosionForce::reflect(TypeInfo& type) {
  Reflector<ExplosionForce>(type, "ExplosionForce")
      .field("force", &ExplosionForce::force)
      .field("radius", &ExplosionForce::radius)
      .field("upliftModifier", &ExplosionForce::upliftModifier);
}

void ExplosionForce::doExplosion(Vec3 position) {
  const Vec2 centre(position);
  for (Rigidbody2D* body : engine().physics().bodiesInRadius(centre, radius)) {
    const Vec2 d = body->position() - centre;
    const float distance = glm::length(d);
    // A body right on the centre is pushed straight up.
    const Vec2 away = distance > 1e-4f ? d / distance : Vec2(0.0f, 1.0f);
    // Linear falloff: with force 50 and radius 5, a body 2 units away gets 50 * (1 - 2/5) = 30.
    const float strength = force * (1.0f - distance / radius);
    body->addForce((away + Vec2(0.0f, upliftModifier)) * strength);
  }
}

}  // namespace pelloran
