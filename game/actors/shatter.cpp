/*
 * Breaks an object into fragments, sets off the scene's blast there and, for bottles, queues the
 * object for clean-up.
 */
#include "game/actors/shatter.h"

#include "engine/engine.h"
#include "engine/physics/explodable.h"
#include "engine/physics/explosion_force.h"
#include "game/core/global.h"

namespace pelloran {

bool shatterWithBlast(Engine& engine, const Ref<Explodable>& explodable, FragmentCleanUp cleanUp) {
  Explodable* target = explodable.get();
  if (!target) return false;
  // Read before explode(), so the blast is centred where the object stood when it broke.
  const Vec3 position = target->transform().worldPosition();
  target->explode();
  // A scene without its blast still gets its fragments cleaned up.
  if (ExplosionForce* blast = engine.findObjectOfType<ExplosionForce>()) blast->doExplosion(position);
  if (cleanUp == FragmentCleanUp::WithBrokenBottles) Global::brokenBotList.push_back(explodable);
  return true;
}

}  // namespace pelloran
