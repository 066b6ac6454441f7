#include "engine/physics/physics_world.h"

namespace pelloran {

PhysicsWorld::PhysicsWorld(Engine& e) : engine(e) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::setGravity(Vec2 g) { worldGravity = g; }
void PhysicsWorld::step(float) {}
void PhysicsWorld::dispatchContacts() {}

}  // namespace pelloran
