#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_pointer.h"

namespace pelloran {

class GameObject;
class UIGraphic;

/// One operation a button calls: a component on an object, by their names. Scene files write
/// {"target": "/Path/To/Object", "component": "GameManager", "operation": "Replay"}, with an
/// optional "argument" (a text or an integer) for an operation that takes one.
struct UIButtonCall {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  std::string argument;
};

/// A clickable element: tints its graphic while pressed and, on a click, calls its operations
/// in order and then its code listeners. Hidden, disabled or not interactable: no click.
class UIButton : public Component, public UIPointerHandler {
 public:
  static void reflect(TypeInfo& type);

  bool interactable = true;
  /// The button the confirm key (Enter, Space) presses while it is the top-most one shown.
  bool isDefault = false;
  /// The arrow keys' focus can land here. The in-level buttons are off it: their work has keys
  /// of its own, and in play the arrows pull the ball.
  bool keyFocus = true;
  /// An engine key (EngineKey value, 0 for none) that clicks the button wherever the focus is,
  /// while a tap on it would: P and Start on the pause button.
  int shortcut = 0;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Called by a click, in order.
  std::vector<UIButtonCall> onClick;

  /// Adds code to run on a click, after the operations.
  void addClickListener(std::function<void()> listener);
  void removeAllClickListeners() { listeners.clear(); }
  /// Runs the click now (operations, then listeners), as a tap would.
  void click();
  bool pressed() const { return isPressed; }
  /// Shows the button pressed or not, as a finger on it does (a key press shows it too).
  void showPressed(bool on);

  bool wantsClicks() const override;
  void onPointerDown(const UIPointerEvent&) override;
  void onPointerUp(const UIPointerEvent&) override;
  void onPointerClick(const UIPointerEvent&) override;

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void applyTint();
  std::vector<std::function<void()>> listeners;
  bool isPressed = false;
};

}  // namespace pelloran
