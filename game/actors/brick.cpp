#include "game/actors/brick.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"
#include "engine/store/key_value_store.h"
#include "game/core/levels.h"

namespace pelloran {

namespace {

/// Hit points lost per world unit per second of the striking body.
constexpr float kDamagePerSpeed = 10.0f;
/// Softer hits (1 unit/s or slower) are silent.
constexpr float kSilentDamage = 10.0f;

}  // namespace

void Brick::reflect(TypeInfo& type) {
  Reflector<Brick>(type, "Brick").field("audioSource", &Brick::audioSource).field("health", &Brick::health);
}

void Brick::awake() { audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>()); }

void Brick::onCollisionEnter(const Collision& collision) {
  // Static ground and walls have no body and do no harm; only the striker's speed counts.
  if (!collision.rigidbody) return;
  const float damage = glm::length(collision.otherVelocity) * kDamagePerSpeed;
  if (damage > kSilentDamage && engine().store().getInt(kSoundKey) == 1) {
    if (!audioSource) return;
    audioSource->play();
  }
  health -= damage;
  if (health <= 0.0f) engine().destroy(gameObject());
}

}  // namespace pelloran
