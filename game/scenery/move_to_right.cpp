/*
 * Sends four objects to one marker, each after its own delay from the scene's start. The marker's
 * position is read once, and a missing marker leaves local zero as the target.
 */
#include "game/scenery/move_to_right.h"

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "game/scenery/marker_mover.h"

namespace pelloran {

namespace {
// Seconds, matched by index to `bottle1` through `bottle4` in update().
constexpr float kReleaseDelays[] = {2.0f, 10.0f, 18.0f, 24.0f};
}  // namespace

void moveToRight::reflect(TypeInfo& type) {
  Reflector<moveToRight>(type, "moveToRight")
      .field("speed", &moveToRight::speed)
      .field("bottle1", &moveToRight::bottle1)
      .field("bottle2", &moveToRight::bottle2)
      .field("bottle3", &moveToRight::bottle3)
      .field("bottle4", &moveToRight::bottle4)
      .field("targetPosObj", &moveToRight::targetPosObj);
}

void moveToRight::start() {
  posB = localPositionOf(targetPosObj);
  nextPosition = posB;
  time = engine().time().time;
}

void moveToRight::update() {
  const Ref<GameObject>* carried[] = {&bottle1, &bottle2, &bottle3, &bottle4};
  // At 12 s the first two objects are moving. One that has arrived is simply set on the marker
  // again each frame.
  const float elapsed = engine().time().time - time;
  for (int i = 0; i < 4; ++i)
    if (elapsed > kReleaseDelays[i]) stepToward(engine(), *carried[i], nextPosition, speed);
}

}  // namespace pelloran
