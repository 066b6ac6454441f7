#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

class Component;
class Engine;
class GameObject;
class UIPointerHandler;

/// Turns the primary pointer into UI gestures: press, release, click (release over the pressed
/// element without a drag), and drags that start once the pointer has moved `kDragThreshold`.
class UIEventDispatch {
 public:
  /// Design pixels the pointer moves before a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  /// Reads this frame's pointer and calls the handlers.
  void process(Engine& engine);

  /// The nearest handler at or above `hit` that wants clicks (or drags), or nullptr.
  static Component* handlerFor(GameObject* hit, bool clicks);

 private:
  Ref<Component> press;
  Ref<Component> drag;
  Vec2 pressPosition{0.0f};
  Vec2 lastPosition{0.0f};
  bool pressing = false;
  bool dragging = false;
  bool clickAllowed = false;
};

}  // namespace pelloran
