#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace pelloran {

class Engine;
class GameObject;
class Transform;
struct TypeInfo;
struct Collision;
class Collider;

/// Which lifecycle calls a component type overrides, so the frame only visits those that care.
enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
};

/// A piece of behaviour or data attached to a scene object.
///
/// Lifecycle: created → awake (when its object is first active) → onEnable → start (before its
/// first frame) → update / fixedUpdate / lateUpdate / contacts / triggers / taps → onDisable →
/// onDestroy. Destroying is deferred to the end of the frame.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  /// The registered type this component was made as (name, fields, operations).
  const TypeInfo& typeInfo() const { return *type; }

  bool enabled() const { return isEnabled; }
  /// Turns the component on or off; onEnable / onDisable run when its object is active.
  void setEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Calls a registered operation of this component after `seconds` of game time. Cancelled
  /// when the component is destroyed.
  void invoke(std::string_view operation, float seconds);
  /// Calls a function after `seconds` of game time, unless this component is destroyed first.
  void invokeAfter(float seconds, std::function<void()> action);
  /// Cancels every pending delayed call of this component.
  void cancelInvoke();
  /// Runs a timed routine owned by this component; it stops if the component is destroyed.
  void startRoutine(Routine routine);
  /// Calls a registered operation now, with the argument a button binds (empty: none); false
  /// (and a log line) if there is none by that name or the argument does not fit it.
  bool callOperation(std::string_view operation, std::string_view argument = {});

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// A contact began with another collider (delivered after the physics step).
  virtual void onCollisionEnter(const Collision&) {}
  /// Another collider entered one of this object's trigger colliders.
  virtual void onTriggerEnter(const Collider&) {}
  /// The primary pointer went down on one of this object's colliders.
  virtual void onMouseDown() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner = nullptr;
  const TypeInfo* type = nullptr;
  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool enableNotified = false;
  bool destroyed = false;
};

}  // namespace pelloran
