/*
 * Turns a contact with an object tagged "Brick" into a delayed call of explodebottle, on condition
 * that a fracture component is held. The blast itself is left to shatterWithBlast, which is told
 * to treat the fragments like those of broken bottles.
 */
#include "game/actors/brick_break.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/explodable.h"
#include "game/actors/shatter.h"
#include "game/core/global.h"

namespace pelloran {

namespace {

constexpr float kShatterDelay = 0.5f;

}  // namespace

void BrickBreak::reflect(TypeInfo& type) {
  Reflector<BrickBreak>(type, "BrickBreak")
      .field("audioSource", &BrickBreak::audioSource)
      .field("count", &BrickBreak::count)
      .operation("explodebottle", &BrickBreak::explodebottle);
}

void BrickBreak::onCollisionEnter(const Collision& collision) {
  firstTime = false;
  if (!collision.gameObject || !collision.gameObject->compareTag("Brick")) return;
  // The reference is tested at the contact, before a timer is started.
  if (_explodable) invoke("explodebottle", kShatterDelay);
}

void BrickBreak::explodebottle() { shatterWithBlast(engine(), _explodable, FragmentCleanUp::WithBrokenBottles); }

}  // namespace pelloran
