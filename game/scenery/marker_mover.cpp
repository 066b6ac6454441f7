/*
 * Moves objects in local space toward markers. Start reads both ends once and lays the rail; after
 * that each stepToward call advances one frame and reports arrival, leaving the next target to the
 * caller.
 */
#include "game/scenery/marker_mover.h"

#include "engine/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "game/scenery/mover_track.h"

namespace pelloran {

bool stepToward(const Engine& engine, const Ref<GameObject>& moved, Vec3 target, float speed) {
  GameObject* object = moved.get();
  if (!object) return false;
  const Vec3 from = object->transform().localPosition();
  const Vec3 gap = target - from;
  const float left = glm::length(gap);
  const float step = speed * engine.time().deltaTime;
  // The equal case also catches a zero gap, which would otherwise divide by zero.
  const Vec3 to = step >= left ? target : from + gap * (step / left);
  object->transform().setLocalPosition(to);
  // Measured after the move: with 0.15 left and a step of 0.1, arrival is reported 0.05 short.
  return glm::distance(to, target) <= kMoverArrival;
}

Vec3 localPositionOf(const Ref<GameObject>& object) {
  const GameObject* o = object.get();
  return o ? o->transform().localPosition() : Vec3(0.0f);
}

void placeAt(const Ref<GameObject>& object, Vec3 position) {
  if (GameObject* o = object.get()) o->transform().setLocalPosition(position);
}

void MarkerMover::reflectFields(TypeInfo& type, const char* name) {
  Reflector<MarkerMover>(type, name)
      .field("speed", &MarkerMover::speed)
      .field("transfB", &MarkerMover::transfB)
      .field("childTransf", &MarkerMover::childTransf);
}

void MarkerMover::start() {
  // Both ends are local positions, so they only match up if child and marker share a parent space.
  posA = localPositionOf(childTransf);
  posB = localPositionOf(transfB);
  nextPosition = posB;
  if (GameObject* object = childTransf.get()) layTrack(engine(), gameObject(), *object, Vec2(posA), Vec2(posB));
}

}  // namespace pelloran
