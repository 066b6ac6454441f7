#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

class Engine;
class Collider;
class Rigidbody2D;
class Explodable;
class GameObject;
class Joint2D;

/// One line of the physics debug view, world space; a point has from == to.
struct DebugLine {
  Vec2 from{0.0f};
  Vec2 to{0.0f};
  Color color;
};

/// The fragments one fracturing component made; kept here because the component's own object
/// is removed when it shatters.
struct FragmentGroup {
  Ref<Explodable> owner;
  std::vector<Ref<GameObject>> pieces;
};

/// The 2D rigid-body world of the active scene (Box2D, 1 world unit = 1 metre).
///
/// Nothing changes the Box2D world while it steps: contacts are recorded during step() and
/// delivered by dispatchContacts(), where components may destroy objects, change bodies or
/// load scenes freely. Joints are built before a step (once both their bodies exist), break
/// after it, and go with a body that is removed.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// World gravity, world units per second squared.
  void setGravity(Vec2 g);
  Vec2 gravity() const { return worldGravity; }
  /// One fixed step of `dt` seconds (8 velocity and 3 position iterations).
  void step(float dt);
  /// Delivers the contacts and trigger entries recorded during the last step, oldest first.
  void dispatchContacts();
  /// Moves the objects of the bodies the last step moved `fraction` (0…1) of the way from their
  /// pose before that step to their pose after it, for a frame that falls between two steps;
  /// restoreStepPoses() puts back every one that code left where it was shown. The bodies are
  /// untouched, so the physics is the same with or without. Not during a step.
  void showBlendedPoses(float fraction);
  void restoreStepPoses();

  /// A collider containing the world point (bodies before static colliders, then oldest
  /// first), or nullptr. Triggers count.
  Collider* overlapPoint(Vec2 worldPoint);
  /// Every collider containing the world point, in the same order.
  std::vector<Collider*> overlapPointAll(Vec2 worldPoint);
  /// The dynamic bodies whose centre of mass lies within `radius` of `centre`.
  std::vector<Rigidbody2D*> bodiesInRadius(Vec2 centre, float radius);
  /// Bodies in the world, static colliders' bodies included.
  int bodyCount() const;
  /// Joints built in the world.
  int jointCount() const;

  /// The debug view (F3, --debug-physics): colliders, body states and contact points.
  bool debugDrawEnabled() const { return debugDraw; }
  void setDebugDraw(bool on) { debugDraw = on; }
  /// The debug view's lines: static colliders grey, dynamic green (asleep dark), kinematic
  /// blue, triggers yellow, contact points red, joints violet (from one end to the other).
  std::vector<DebugLine> debugLines();
  /// Per-frame input the world reacts to: F3 toggles the debug view, a press on a collider
  /// calls onMouseDown on its object's components. Called after input is read.
  void handleFrameInput();

  /// Shattered objects' fragments, for Explodable.
  std::vector<FragmentGroup>& fragmentGroups() { return groups; }

  // For the physics components only.
  void createBody(Rigidbody2D& body);
  void destroyBody(Rigidbody2D& body);
  void colliderChanged(Collider& collider);
  void removeCollider(Collider& collider);
  void addJoint(Joint2D& joint);
  void removeJoint(Joint2D& joint);
  /// Builds the colliders that changed since the last step, then the joints waiting for their
  /// bodies (done before steps and queries).
  void flush();

 private:
  void buildPendingJoints();

  struct Impl;
  Engine& engine;
  Vec2 worldGravity{0.0f, -9.81f};
  bool debugDraw = false;
  std::vector<FragmentGroup> groups;
  std::unique_ptr<Impl> impl;
};

}  // namespace pelloran
