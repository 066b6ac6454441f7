#pragma once

#include "engine/core/math.h"

namespace pelloran {

class Engine;

/// The 2D rigid-body world of the active scene.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// World gravity, world units per second squared.
  void setGravity(Vec2 g);
  Vec2 gravity() const { return worldGravity; }
  /// One fixed step of `dt` seconds.
  void step(float dt);
  /// Delivers the contacts and trigger entries recorded during the last step.
  void dispatchContacts();

 private:
  Engine& engine;
  Vec2 worldGravity{0.0f, -9.81f};
};

}  // namespace pelloran
