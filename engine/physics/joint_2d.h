#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/joint_def.h"

class b2Joint;

namespace pelloran {

class GameObject;

/// Base of the 2D joints. A joint holds its object's body to another object's body
/// (`connectedBody`, a path in scene files), or to a fixed point of the world when there is none.
/// A body is the nearest enabled Rigidbody2D on the object or a parent, else the object's own
/// static collider.
///
/// The world builds the joint before the next step once both bodies exist, from the poses the
/// objects had when it was first tried (their places in the scene file): a piece shown later by a
/// build-up joins as it was placed. A joint whose body goes (disabled, shattered) goes with it and
/// comes back when the body does; one whose connected object is destroyed never comes back, and
/// neither does one that broke.
class Joint2D : public Component {
 public:
  ~Joint2D() override;

  /// The other body's object; empty: the joint holds to the world.
  Ref<GameObject> connectedBody;
  /// Where the joint holds its own object, in the object's local space (scale included).
  Vec2 anchor{0.0f};
  /// Where it holds the other body, in the connected object's local space; without a connected
  /// body, in this object's local space as it was placed. Ignored while
  /// autoConfigureConnectedAnchor is on: the other end starts where `anchor` is.
  Vec2 connectedAnchor{0.0f};
  bool autoConfigureConnectedAnchor = true;
  /// Whether the two joined bodies still collide with each other.
  bool enableCollision = false;
  /// Reaction force (newtons) and torque (newton metres) past which the joint breaks for good,
  /// checked after each step; 0: never.
  float breakForce = 0.0f;
  float breakTorque = 0.0f;

  /// The Box2D joint exists (both bodies are in the world and it has not broken).
  bool isBuilt() const { return joint != nullptr; }
  /// It broke under a load past breakForce or breakTorque.
  bool isBroken() const { return broken; }
  /// The two ends in world space, from the objects' transforms: where the joint holds each body.
  Vec2 worldAnchor() const;
  Vec2 worldConnectedAnchor() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  /// Fills in the parts of the definition particular to the joint's kind; `startDistance` is
  /// how far apart its two ends were placed.
  virtual void describe(JointDef& def, float startDistance) const = 0;

 private:
  friend class PhysicsWorld;
  /// The object whose pose is the frame of the body `object` moves with.
  static GameObject& bodyObjectOf(GameObject& object);
  /// The definition, set up from the placed poses on the first call.
  const JointDef& definition();
  b2Joint* joint = nullptr;
  JointDef def;
  bool configured = false;
  bool broken = false;
  /// Waiting in the world's list of joints to build.
  bool queued = false;
};

}  // namespace pelloran
