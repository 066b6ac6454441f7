/*
 * Moves a component's settings and motion between its own fields and a Box2D body that the physics
 * world makes and destroys. Setters store the value first and pass it on if there is a body, so a
 * value set early is ready when one is made. Motion and pose getters ask the body first and fall
 * back to the stored value or the transform. Angles are degrees on this side and radians in Box2D.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace pelloran {
namespace {

b2Vec2 toB2(Vec2 v) { return b2Vec2(v.x, v.y); }
Vec2 fromB2(b2Vec2 v) { return Vec2(v.x, v.y); }

}  // namespace

void Rigidbody2D::reflect(TypeInfo& type) {
  Reflector<Rigidbody2D>(type, "Rigidbody2D")
      .field("bodyType", &Rigidbody2D::type)
      .field("gravityScale", &Rigidbody2D::gravity)
      .field("mass", &Rigidbody2D::explicitMass)
      .field("drag", &Rigidbody2D::linearDrag)
      .field("angularDrag", &Rigidbody2D::rotationalDrag)
      .field("freezeRotation", &Rigidbody2D::fixedRotation);
}

Rigidbody2D::~Rigidbody2D() {
  // Nothing in this class assigns `body`: the physics world, a friend, has to set it and clear it.
  if (body) engine().physics().destroyBody(*this);
}

void Rigidbody2D::onEnable() { engine().physics().createBody(*this); }

void Rigidbody2D::onDisable() {
  if (!body) return;
  // Read before the body goes, because afterwards the getters can only return these pending
  // values.
  pendingVelocity = velocity();
  pendingAngularVelocity = angularVelocity();
  engine().physics().destroyBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  type = t;
  if (!body) return;
  // Indexed by the enum's value, so the order must stay Dynamic, Kinematic, Static; Box2D numbers
  // its own types differently.
  const b2BodyType kinds[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  body->SetType(kinds[static_cast<int>(t)]);
  // SetType makes Box2D work out the mass from the fixtures again, which would lose an explicit
  // mass.
  applyMass();
}

Vec2 Rigidbody2D::velocity() const { return body ? fromB2(body->GetLinearVelocity()) : pendingVelocity; }

void Rigidbody2D::setVelocity(Vec2 v) {
  pendingVelocity = v;
  if (body) body->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body ? glm::degrees(body->GetAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  pendingAngularVelocity = degreesPerSecond;
  if (body) body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

Vec2 Rigidbody2D::pointVelocity(Vec2 worldPoint) const {
  return body ? fromB2(body->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : pendingVelocity;
}

void Rigidbody2D::setGravityScale(float scale) {
  gravity = scale;
  if (body) {
    body->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale, so a sleeping one would stay where it
    // is.
    body->SetAwake(true);
  }
}

float Rigidbody2D::mass() const { return body ? body->GetMass() : explicitMass; }

void Rigidbody2D::setMass(float kilograms) {
  explicitMass = kilograms;
  // Zero goes back to the colliders' mass here, since applyMass returns early for it and would
  // leave the old mass in place.
  if (body && kilograms <= 0.0f)
    body->ResetMassData();
  else
    applyMass();
}

void Rigidbody2D::applyMass() {
  if (!body || explicitMass <= 0.0f || type != RigidbodyType2D::Dynamic) return;
  b2MassData data;
  body->GetMassData(&data);
  // Scaling the inertia with the mass keeps the shape's distribution of mass.
  const float k = data.mass > 0.0f ? explicitMass / data.mass : 1.0f;
  // A body of 2 kg with inertia 0.5 set to 6 kg has k = 3 and gets inertia 1.5. The centre of mass
  // stays as it was read.
  data.mass = explicitMass;
  data.I *= k;
  body->SetMassData(&data);
}

void Rigidbody2D::setDrag(float d) {
  linearDrag = d;
  if (body) body->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
  rotationalDrag = d;
  if (body) body->SetAngularDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  fixedRotation = freeze;
  if (body) body->SetFixedRotation(freeze);
}

Vec2 Rigidbody2D::position() const { return body ? fromB2(body->GetPosition()) : transform().position2D(); }

float Rigidbody2D::rotation() const { return body ? glm::degrees(body->GetAngle()) : transform().angleZDegrees(); }

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  // Unlike a velocity, a force given without a body is dropped, not kept for later.
  if (!body) return;
  if (mode == ForceMode2D::Force)
    body->ApplyForceToCenter(toB2(force), true);
  else
    body->ApplyLinearImpulseToCenter(toB2(force), true);
}

bool Rigidbody2D::isAwake() const { return body && body->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (body) body->SetAwake(true);
}

}  // namespace pelloran
