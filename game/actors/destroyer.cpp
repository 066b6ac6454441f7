/*
 * Destroys an object entering the trigger if it carries one of three tags; capitals matter, since
 * "Pig" is removed and "pig" is not.
 */
#include "game/actors/destroyer.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace pelloran {

void Destroyer::reflect(TypeInfo& type) { Reflector<Destroyer>(type, "Destroyer"); }

void Destroyer::onTriggerEnter(const Collider& other) {
  GameObject& object = other.gameObject();
  // Fragments ("pig") and scenery pass through.
  if (object.compareTag("Bird") || object.compareTag("Pig") || object.compareTag("Brick")) engine().destroy(object);
}

}  // namespace pelloran
