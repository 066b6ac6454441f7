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
  /// A bottle of the level shattered less than `seconds` ago (on the game clock).
  static bool shatteredWithin(const Engine& engine, float seconds);
  /// How long the camera lets a fresh shattering of a won level play before it moves on.
  static constexpr float kPlaySeconds = 0.6f;

  Ref<ParticleSystem> glint;
  int particles = 8;
  /// Game clock of the level's last shattering; negative before the first. The camera lets a
  /// fresh shattering play before it turns back (calmer effects or not).
  float lastShatter = -1.0f;
};

}  // namespace pelloran
