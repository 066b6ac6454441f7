#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace pelloran {

Collider::~Collider() {
  if (body) engine().physics().removeCollider(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
  // Once built, the collider's body names its Rigidbody2D (none for a static collider's own
  // body): contacts ask this four times each. While a rebuild is pending the hierarchy may have
  // changed, so the walk decides; it allocates nothing, as a rebuild may come while aiming.
  if (body && !queued) return reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody2D* rb = o->findComponent<Rigidbody2D>([](const Rigidbody2D& r) { return r.isActiveAndEnabled(); }))
      return rb;
  return nullptr;
}

bool Collider::overlapPoint(Vec2 worldPoint) {
  if (queued) engine().physics().flush();
  for (b2Fixture* f : fixtures)
    if (f->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
  return false;
}

void Collider::markChanged() {
  if (isActiveAndEnabled()) engine().physics().colliderChanged(*this);
}

void Collider::onEnable() { engine().physics().colliderChanged(*this); }

void Collider::onDisable() { engine().physics().removeCollider(*this); }

}  // namespace pelloran
