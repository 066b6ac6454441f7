#include "game/actors/box_destroy.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"

namespace pelloran {

namespace {

constexpr float kLingerSeconds = 2.0f;

}  // namespace

void BoxDestroy::reflect(TypeInfo& type) {
  Reflector<BoxDestroy>(type, "BoxDestroy").operation("destritBox", &BoxDestroy::destritBox);
}

void BoxDestroy::onCollisionEnter(const Collision& collision) {
  // Every ground contact schedules a removal; the first to run takes the box.
  if (collision.gameObject && collision.gameObject->compareTag("ground")) invoke("destritBox", kLingerSeconds);
}

void BoxDestroy::destritBox() { engine().destroy(gameObject()); }

}  // namespace pelloran
