/*
 * Hangs the first object named "bottle" that collides with this one under it as a child, then
 * clears the flag so that later bottles are left alone.
 */
#include "game/actors/on_collision.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/collision.h"

namespace pelloran {

void OnCollision::reflect(TypeInfo& type) { Reflector<OnCollision>(type, "OnCollision"); }

void OnCollision::onCollisionEnter(const Collision& collision) {
  engine().log().info("COLLISION CO");
  GameObject* other = collision.gameObject;
  if (!other || other->name() != "bottle" || !collisionOver) return;
  engine().log().info("COLLISION CO");
  other->setParent(&gameObject(), true);
  collisionOver = false;
}

}  // namespace pelloran
