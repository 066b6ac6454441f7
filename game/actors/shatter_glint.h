#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class ParticleSystem;

/// The glint of glass where a bottle shatters: one effect for the level, burst at each shattering.
class ShatterGlint : public Component {
 public:
  static void reflect(TypeInfo& type);
  /// Bursts the scene's glint, if it has one, at `point` (not with calmer effects chosen).
  static void playIn(Engine& engine, Vec2 point);

  Ref<ParticleSystem> glint;
  int particles = 8;
};

}  // namespace pelloran
