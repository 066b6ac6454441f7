#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/math.h"

class b2Body;

namespace pelloran {

/// How a body moves: by physics, only by its velocity and code ("held still"), or never.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
template <>
struct EnumRange<RigidbodyType2D> {
  static constexpr int first = 0, last = 2;
};

/// How addForce acts: spread over the next step, or at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// A 2D physics body. Its object's transform and the body stay in step both ways: physics moves
/// the object, and code that moves the object (or a parent) moves the body before the next step.
/// Angles are degrees, angular velocity degrees per second.
class Rigidbody2D : public Component {
 public:
  static void reflect(TypeInfo& type);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return type == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool kinematic) { setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// Velocity of the body's material at a world point.
  Vec2 pointVelocity(Vec2 worldPoint) const;

  float gravityScale() const { return gravity; }
  void setGravityScale(float scale);
  /// Mass in kilograms; 0 (the default) takes it from the colliders' density and area.
  float mass() const;
  void setMass(float kilograms);
  float drag() const { return linearDrag; }
  void setDrag(float d);
  float angularDrag() const { return rotationalDrag; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return fixedRotation; }
  void setFreezeRotation(bool freeze);

  /// The body's pose in the world (the object's, after the last step or code move).
  Vec2 position() const;
  float rotation() const;

  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  bool isAwake() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

  // Scene fields (read when the body is made).
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float gravity = 1.0f;
  float explicitMass = 0.0f;
  float linearDrag = 0.0f;
  float rotationalDrag = 0.05f;
  bool fixedRotation = false;

 private:
  friend class PhysicsWorld;
  void applyMass();
  b2Body* body = nullptr;
  Vec2 pendingVelocity{0.0f};
  float pendingAngularVelocity = 0.0f;
};

}  // namespace pelloran
