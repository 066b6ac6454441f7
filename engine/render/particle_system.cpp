/*
 * Keeps live particles in one vector that emission appends to, update() ages and prunes, and
 * draw() only reads. The opening burst and the steady stream both pass through emit() to emitAt(),
 * where the cap is applied. Each new particle takes three numbers from the one generator, so the
 * order of emissions shapes a run. Size and colour are worked out from age when drawing, so
 * changing those fields also alters particles already alive.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/draw_signature.h"
#include "engine/render/reflect_sorting.h"
#include "engine/render/render_context.h"

namespace pelloran {

void ParticleSystem::reflect(TypeInfo& type) {
  Reflector<ParticleSystem> r(type, "ParticleSystem");
  r.field("maxParticles", &ParticleSystem::maxParticles)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("startSpeedMin", &ParticleSystem::startSpeedMin)
      .field("startSpeedMax", &ParticleSystem::startSpeedMax)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("shape", &ParticleSystem::shape)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("radius", &ParticleSystem::radius)
      .field("sprite", &ParticleSystem::sprite)
      .field("seed", &ParticleSystem::seed)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("emitting", &ParticleSystem::emitting);
  reflectSorting(r);
}

// Zero needs a substitute seed: xorshift maps a zero state to zero, so every number would be 0.
void ParticleSystem::start() {
  // Seeded at start, after the scene (or the creating code) has set the fields.
  rng = seed == 0 ? 0x9e3779b9u : static_cast<std::uint32_t>(seed);
  particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  if (burstCount > 0) emit(burstCount);
}

float ParticleSystem::random01() {
  // xorshift32: small, fast and the same on every platform.
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) { emitAt(transform().position2D(), count); }

void ParticleSystem::emitAt(Vec2 origin, int count) {
  const float up = glm::radians(90.0f + transform().angleZDegrees());
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    const float angle = shape == ParticleShape::Cone
                            ? up + glm::radians(coneAngle) * (2.0f * random01() - 1.0f)
                            : glm::two_pi<float>() * random01();
    const Vec2 direction(std::cos(angle), std::sin(angle));
    const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * random01();
    // The square root spreads starts evenly over the disc's area; without it they would crowd the
    // centre.
    const float offset = radius * std::sqrt(random01());
    particles.push_back(Particle{origin + direction * offset, direction * speed, 0.0f});
  }
}

void ParticleSystem::update() {
  const float dt = engine().time().deltaTime;
  const Vec2 gravity = engine().physics().gravity() * gravityModifier;
  // Pruning comes before emission, so places freed this frame can be refilled at once. Velocity
  // changes before position, so a step already includes this frame's gravity.
  std::erase_if(particles, [&](Particle& p) {
    p.age += dt;
    if (p.age >= lifetime) return true;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    return false;
  });
  if (emitting && rateOverTime > 0.0f) {
    // Carries the fraction between frames: at 30 a second and a dt of 1/60, 0.5 is added each time
    // and one particle leaves every second frame. Those refused by the cap are not owed later.
    pendingEmission += rateOverTime * dt;
    const int whole = static_cast<int>(pendingEmission);
    pendingEmission -= static_cast<float>(whole);
    emit(whole);
  }
}

// Velocity is left out because draw() never reads it.
bool ParticleSystem::drawSignature(DrawSignature& out) const {
  out.add(static_cast<std::uint64_t>(particles.size()));
  if (particles.empty()) return true;
  out.add(std::string_view(sprite)).add(lifetime).add(startSize).add(endSize).add(startColor).add(endColor);
  for (const Particle& p : particles) out.add(p.position).add(p.age);
  return true;
}

void ParticleSystem::draw(RenderContext& context) {
  if (particles.empty()) return;
  const float ppu = context.pixelsPerUnit();
  const TextureRef image = sprite.empty() ? TextureRef{} : context.sprite(sprite, Vec2(std::max(startSize, endSize) * ppu));
  // A named sprite without a valid image draws nothing; plain squares are for an empty name.
  if (!sprite.empty() && !image.valid()) return;
  for (const Particle& p : particles) {
    // A lifetime of 0 counts as fully aged, avoiding a division by zero.
    const float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = (startSize + (endSize - startSize) * t) * ppu;
    const Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                  startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    const Vec2 centre = context.worldToPixels(p.position);
    if (!image.valid()) {
      context.fillRect(centre - Vec2(size * 0.5f), Vec2(size), c);
      continue;
    }
    TextureQuad quad;
    quad.texture = image;
    quad.center = centre;
    quad.size = Vec2(size);
    quad.tint = c;
    context.drawTexture(quad);
  }
}

}  // namespace pelloran
