#include "game/scenery/rotate.h"

#include "engine/engine.h"
#include "engine/core/math.h"
#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/scenery/mover_track.h"

namespace pelloran {

namespace {
constexpr float kRotateDegreesPerSecond = -180.0f;

/// Turns about the object's own z axis, so a tilted parent keeps its tilt.
void turn(Transform& transform, float degrees) {
  transform.setLocalRotation(transform.localRotation() * rotationZ(degrees));
}

/// A piece of the level (a body) turning in the open needs something to turn on; decorations
/// that spin do not.
void standOnPost(Engine& engine, GameObject& object) {
  if (object.getComponent<Rigidbody2D>()) raisePost(engine, object);
}
}  // namespace

void Rotate::reflect(TypeInfo& type) { Reflector<Rotate>(type, "Rotate"); }

void Rotate::start() { standOnPost(engine(), gameObject()); }

void Rotate::update() { turn(transform(), kRotateDegreesPerSecond * engine().time().deltaTime); }

void Rotate2::reflect(TypeInfo& type) { Reflector<Rotate2>(type, "Rotate2").field("degrees", &Rotate2::degrees); }

void Rotate2::start() { standOnPost(engine(), gameObject()); }

void Rotate2::update() { turn(transform(), static_cast<float>(degrees) * engine().time().deltaTime); }

}  // namespace pelloran
