#include "game/actors/play_area_edge.h"

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody_2d.h"

namespace pelloran {

void PlayAreaEdge::reflect(TypeInfo& type) { Reflector<PlayAreaEdge>(type, "PlayAreaEdge"); }

void PlayAreaEdge::onTriggerEnter(const Collider& other) {
  // The whole body goes, not only the part that crossed first.
  const Rigidbody2D* body = other.attachedRigidbody();
  engine().destroy(body ? body->gameObject() : other.gameObject());
}

}  // namespace pelloran
