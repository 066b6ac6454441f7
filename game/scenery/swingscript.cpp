/*
 * Keeps a physics body swinging by setting its angular velocity: once at the start, then in each
 * update where it moves outward too slowly near the middle.
 */
#include "game/scenery/swingscript.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"

namespace pelloran {

void swingscript::reflect(TypeInfo& type) {
  Reflector<swingscript>(type, "swingscript")
      .field("leftPushRange", &swingscript::leftPushRange)
      .field("rightPushRange", &swingscript::rightPushRange)
      .field("velocityThreshold", &swingscript::velocityThreshold);
}

void swingscript::start() {
  body2d = gameObject().getComponent<Rigidbody2D>();
  // This first push matters because update only strengthens a spin that is already there and does
  // nothing at zero.
  if (Rigidbody2D* body = body2d.get()) body->setAngularVelocity(velocityThreshold);
}

void swingscript::update() {
  Rigidbody2D* body = body2d.get();
  if (!body) return;
  // The sine of half the turn about z: positive when turned counter-clockwise.
  const float z = transform().worldRotation().z;
  const float spin = body->angularVelocity();
  // Needs turn and spin of the same sign, so the swing is pushed while moving away from the
  // middle, not while returning. A limit of 0.3 is a turn of about 35 degrees.
  if (z > 0.0f && z < rightPushRange && spin > 0.0f && spin < velocityThreshold)
    body->setAngularVelocity(velocityThreshold);
  else if (z < 0.0f && z > leftPushRange && spin < 0.0f && spin > -velocityThreshold)
    body->setAngularVelocity(-velocityThreshold);
}

}  // namespace pelloran
