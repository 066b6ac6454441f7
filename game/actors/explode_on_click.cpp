/*
 * Looks up the Explodable on its own object when the scene starts and keeps a reference to it.
 */
#include "game/actors/explode_on_click.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/physics/explodable.h"

namespace pelloran {

void ExplodeOnClick::reflect(TypeInfo& type) { Reflector<ExplodeOnClick>(type, "ExplodeOnClick"); }

void ExplodeOnClick::start() { _explodable = Ref<Explodable>(gameObject().getComponent<Explodable>()); }

}  // namespace pelloran
