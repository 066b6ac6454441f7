#include "game/scenery/ad_camera.h"

#include "engine/core/reflector.h"
#include "engine/core/transform.h"

namespace pelloran {

namespace {
const Vec3 kWorldUp(0.0f, 1.0f, 0.0f);
}  // namespace

void AdCamera::reflect(TypeInfo& type) {
  Reflector<AdCamera>(type, "AdCamera")
      .field("touchPad", &AdCamera::touchPad)
      .field("rotationSpeed", &AdCamera::rotationSpeed)
      .field("speed", &AdCamera::speed)
      .field("target", &AdCamera::target);
}

void AdCamera::start() {
  GameObject* orbited = target.get();
  if (!orbited) return;
  point = orbited->transform().worldPosition();
  const Vec3 toPoint = point - transform().worldPosition();
  // The camera looks down its -z axis, which glm's look-at rotation points along the direction.
  if (glm::length(toPoint) > 0.0f) transform().setWorldRotation(glm::quatLookAt(glm::normalize(toPoint), kWorldUp));
}

void AdCamera::fixedUpdate() {
  SimpleTouchPad* pad = touchPad.get();
  if (!pad) return;
  const float vertical = pad->GetDirection().y;
  const float t = vertical * speed;
  if (t == currentTranslation) return;
  currentTranslation = t;
  // The sign of the value, not of its change, picks the way round.
  rotateAroundPoint(vertical < 0.0f ? -kStepDegrees : kStepDegrees);
}

void AdCamera::rotateAroundPoint(float degrees) {
  const Quat turn = glm::angleAxis(glm::radians(degrees), kWorldUp);
  Transform& t = transform();
  t.setWorldPosition(point + turn * (t.worldPosition() - point));
  t.setWorldRotation(turn * t.worldRotation());
}

}  // namespace pelloran
