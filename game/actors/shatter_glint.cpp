/*
 * Bursts the scene's single glint effect at a given point, and quietly does nothing when effects
 * are reduced or the scene has no glint.
 */
#include "game/actors/shatter_glint.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

void ShatterGlint::reflect(TypeInfo& type) {
  Reflector<ShatterGlint>(type, "ShatterGlint")
      .field("glint", &ShatterGlint::glint)
      .field("particles", &ShatterGlint::particles);
}

void ShatterGlint::playIn(Engine& engine, Vec2 point) {
  // The setting is read at each burst, so a changed choice applies from the next one.
  if (ComfortSettings::of(engine).reduceEffects) return;
  const ShatterGlint* effect = engine.findObjectOfType<ShatterGlint>();
  if (ParticleSystem* glint = effect ? effect->glint.get() : nullptr) glint->emitAt(point, effect->particles);
}

}  // namespace pelloran
