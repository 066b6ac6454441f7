#include "game/scenery/rotate.h"

#include "engine/engine.h"
#include "engine/core/math.h"
#include "engine/core/reflector.h"
#include "engine/core/transform.h"

namespace pelloran {

namespace {
constexpr float kRotateDegreesPerSecond = -180.0f;

/// Turns about the object's own z axis, so a tilted parent keeps its tilt.
void turn(Transform& transform, float degrees) {
  transform.setLocalRotation(transform.localRotation() * rotationZ(degrees));
}
}  // namespace

void Rotate::reflect(TypeInfo& type) { Reflector<Rotate>(type, "Rotate"); }

void Rotate::update() { turn(transform(), kRotateDegreesPerSecond * engine().time().deltaTime); }

void Rotate2::reflect(TypeInfo& type) { Reflector<Rotate2>(type, "Rotate2").field("degrees", &Rotate2::degrees); }

void Rotate2::update() { turn(transform(), static_cast<float>(degrees) * engine().time().deltaTime); }

}  // namespace pelloran
