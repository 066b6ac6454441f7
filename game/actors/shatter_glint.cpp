/*
 * Bursts the scene's glint where a bottle shatters and records the game time, which
 * shatteredWithin compares with the clock for callers asking about a recent shattering.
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
  ShatterGlint* effect = engine.findObjectOfType<ShatterGlint>();
  if (!effect) return;
  effect->lastShatter = engine.time().time;
  if (ComfortSettings::of(engine).reduceEffects) return;
  if (ParticleSystem* glint = effect->glint.get()) glint->emitAt(point, effect->particles);
}

bool ShatterGlint::shatteredWithin(const Engine& engine, float seconds) {
  const ShatterGlint* effect = engine.findObjectOfType<ShatterGlint>();
  // The sign test keeps the initial -1 from passing as a time: at clock 0.5 it would look 1.5 s
  // old.
  return effect && effect->lastShatter >= 0.0f && engine.time().time - effect->lastShatter < seconds;
}

}  // namespace pelloran
