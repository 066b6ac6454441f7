#include "game/actors/shatter_glint.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"

namespace pelloran {

void ShatterGlint::reflect(TypeInfo& type) {
  Reflector<ShatterGlint>(type, "ShatterGlint")
      .field("glint", &ShatterGlint::glint)
      .field("particles", &ShatterGlint::particles);
}

void ShatterGlint::playIn(const Engine& engine, Vec2 point) {
  const ShatterGlint* effect = engine.findObjectOfType<ShatterGlint>();
  if (ParticleSystem* glint = effect ? effect->glint.get() : nullptr) glint->emitAt(point, effect->particles);
}

}  // namespace pelloran
