#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/render/drawable_component.h"

namespace pelloran {

struct TypeInfo;

/// Where new particles start and which way they fly.
enum class ParticleShape { Circle = 0, Cone = 1 };
template <>
struct EnumRange<ParticleShape> {
  static constexpr int first = 0, last = 1;
};

/// One live particle, world units.
struct Particle {
  Vec2 position{0.0f};
  Vec2 velocity{0.0f};
  float age = 0.0f;
};

/// Bursts and streams of small sprites (dust, splinters, splashes), simulated on the game clock
/// in world space. Random numbers come from the system's own seeded generator, so a run repeats.
class ParticleSystem : public DrawableComponent {
 public:
  static void reflect(TypeInfo& type);

  /// Particles beyond this many are not emitted.
  int maxParticles = 200;
  /// Seconds each particle lives.
  float lifetime = 1.0f;
  /// Start speed, world units a second, drawn evenly from [min, max].
  float startSpeedMin = 1.0f;
  float startSpeedMax = 3.0f;
  /// Size (world units) and colour at birth and at death, blended over the life.
  float startSize = 0.2f;
  float endSize = 0.05f;
  Color startColor{};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  /// Multiplies the physics world's gravity.
  float gravityModifier = 0.0f;
  ParticleShape shape = ParticleShape::Circle;
  /// Cone: half its opening angle in degrees, around the object's up direction.
  float coneAngle = 25.0f;
  /// Particles start anywhere within this distance of the object.
  float radius = 0.0f;
  /// Sprite file under content/art/; empty: plain squares.
  std::string sprite;
  /// Seeds the system's random numbers when it starts.
  int seed = 1;
  /// Emitted once when the system starts.
  int burstCount = 0;
  /// Emitted a second while `emitting`.
  float rateOverTime = 0.0f;
  bool emitting = true;

  /// Emits `count` particles now (fewer once maxParticles are alive).
  void emit(int count);
  /// Emits `count` particles from a world point instead of the object's position (a burst where
  /// something hit).
  void emitAt(Vec2 origin, int count);
  void clear() { particles.clear(); }
  int particleCount() const { return static_cast<int>(particles.size()); }
  const Particle& particle(int i) const { return particles[static_cast<std::size_t>(i)]; }

  void start() override;
  void update() override;
  void draw(RenderContext& context) override;
  bool drawSignature(DrawSignature& out) const override;

 private:
  float random01();
  std::vector<Particle> particles;
  std::uint32_t rng = 1;
  float pendingEmission = 0.0f;
};

}  // namespace pelloran
