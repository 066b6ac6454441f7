/*
 * Answers a body entering the pond's trigger with a burst of drops at the body's x and the
 * trigger's top edge, unless no particle system is set or effects are reduced.
 */
#include "game/scenery/water_splash.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

void WaterSplash::reflect(TypeInfo& type) {
  Reflector<WaterSplash>(type, "WaterSplash").field("splash", &WaterSplash::splash).field("drops", &WaterSplash::drops);
}

void WaterSplash::onTriggerEnter(const Collider& other) {
  ParticleSystem* drops = splash.get();
  if (!drops || ComfortSettings::of(engine()).reduceEffects) return;
  // The drops leap from the top of the pond's trigger, above where the body came in.
  float top = transform().position2D().y;
  // At y 1, with offset 0, height 2 and scale 1.5, the top is 1 + 1 * 1.5 = 2.5.
  if (const BoxCollider2D* pond = gameObject().getComponent<BoxCollider2D>())
    top += (pond->offset.y + pond->size.y * 0.5f) * transform().lossyScale().y;
  drops->emitAt(Vec2(other.transform().position2D().x, top), this->drops);
}

}  // namespace pelloran
