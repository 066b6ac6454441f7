#include "game/actors/box_fall.h"

#include <array>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody_2d.h"

namespace pelloran {

namespace {

/// Seconds after the scene start at which box1 … box7 fall.
constexpr std::array<float, 7> kReleaseTimes{3.5f, 8.0f, 12.0f, 16.0f, 20.0f, 24.0f, 28.0f};

}  // namespace

void boxFall::reflect(TypeInfo& type) {
  Reflector<boxFall>(type, "boxFall")
      .field("box1", &boxFall::box1)
      .field("box2", &boxFall::box2)
      .field("box3", &boxFall::box3)
      .field("box4", &boxFall::box4)
      .field("box5", &boxFall::box5)
      .field("box6", &boxFall::box6)
      .field("box7", &boxFall::box7);
}

void boxFall::start() { time = engine().time().time; }

void boxFall::update() {
  const std::array<const Ref<GameObject>*, 7> boxes{&box1, &box2, &box3, &box4, &box5, &box6, &box7};
  const float now = engine().time().time;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (!(now > time + kReleaseTimes[k])) continue;
    GameObject* box = boxes[k]->get();
    Rigidbody2D* body = box ? box->getComponent<Rigidbody2D>() : nullptr;
    // A box already gone (removed after landing) must not hold back the ones after it.
    if (body) body->setGravityScale(1.0f);
  }
}

}  // namespace pelloran
