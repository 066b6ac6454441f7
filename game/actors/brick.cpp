#include "game/actors/brick.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/key_value_store.h"
#include "game/actors/block_debris.h"
#include "game/core/levels.h"

namespace pelloran {

namespace {

/// Hit points lost per world unit per second of the striking body.
constexpr float kDamagePerSpeed = 10.0f;
/// Softer hits (1 unit/s or slower) are silent.
constexpr float kSilentDamage = 10.0f;
/// Cracks show once two thirds, then one third, of the hit points are left.
constexpr float kCrackedShare = 2.0f / 3.0f;
constexpr float kBadlyCrackedShare = 1.0f / 3.0f;
constexpr const char* kCrackArt[] = {"", "cracks_1.svg", "cracks_2.svg"};

/// The cracks' colour over each material: dark splits in wood and stone, pale ones in ice.
Color crackColour(BlockMaterial material) {
  switch (material) {
    case BlockMaterial::Stone: return Color{0.22f, 0.22f, 0.25f, 0.95f};
    case BlockMaterial::Ice: return Color{0.93f, 0.98f, 1.0f, 0.95f};
    case BlockMaterial::Wood: break;
  }
  return Color{0.29f, 0.16f, 0.06f, 0.95f};
}

}  // namespace

void Brick::reflect(TypeInfo& type) {
  Reflector<Brick>(type, "Brick").field("audioSource", &Brick::audioSource).field("health", &Brick::health);
}

void Brick::awake() {
  audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
  startHealth = health;
}

void Brick::onCollisionEnter(const Collision& collision) {
  // Static ground and walls have no body and do no harm; only the striker's speed counts.
  if (!collision.rigidbody) return;
  const float damage = glm::length(collision.otherVelocity) * kDamagePerSpeed;
  if (damage > kSilentDamage && engine().store().getInt(kSoundKey) == 1) {
    if (!audioSource) return;
    audioSource->play();
  }
  health -= damage;
  if (health > 0.0f) {
    showWear();
    return;
  }
  breakApart();
  engine().destroy(gameObject());
}

void Brick::showWear() {
  if (startHealth <= 0.0f) return;
  const float share = health / startHealth;
  const int stage = share <= kBadlyCrackedShare ? 2 : share <= kCrackedShare ? 1 : 0;
  if (stage <= shownStage) return;
  shownStage = stage;
  SpriteRenderer* block = gameObject().getComponent<SpriteRenderer>();
  if (!block) return;
  SpriteRenderer* overlay = cracks.get();
  if (!overlay) {
    GameObject& child = engine().createObject("Cracks", &gameObject());
    overlay = &child.addComponent<SpriteRenderer>();
    overlay->sortingLayer = block->sortingLayer;
    overlay->orderInLayer = block->orderInLayer + 1;
    overlay->color = crackColour(materialOf(block->sprite));
    cracks = Ref<SpriteRenderer>(overlay);
  }
  overlay->sprite = kCrackArt[stage];
  // The crack art is one unit square: stretched over the block's own drawn size.
  const Vec2 size = block->localSize();
  overlay->transform().setLocalPosition(Vec3(0.0f));
  overlay->transform().setLocalScale(Vec3(size.x, size.y, 1.0f));
}

void Brick::breakApart() {
  const SpriteRenderer* block = gameObject().getComponent<SpriteRenderer>();
  BlockDebris::playIn(engine(), materialOf(block ? block->sprite : ""), transform().position2D());
}

}  // namespace pelloran
