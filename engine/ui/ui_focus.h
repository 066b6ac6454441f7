#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"

namespace pelloran {

class Engine;
class RenderContext;

/// The keyboard and gamepad focus among the buttons of the panel in front: the arrows (or the
/// d-pad) move it to the nearest button that way, confirm (Enter, Space, A) presses it. With no
/// button focused, confirm presses the panel's default button. A pointer press hides the focus,
/// so that it shows only to whoever steers with keys. A button's own shortcut key clicks it
/// wherever the focus is. A key that clicks a button is spent for the rest of the frame, and the
/// button shows pressed while the key is held, as under a finger.
class UIFocus {
 public:
  /// Reads this frame's keys and pointer.
  void update(Engine& engine);
  /// The focused button while a tap on its centre would still reach it, else nullptr. Allocates
  /// nothing: the frame is drawn with it every frame.
  UIButton* focused(const Engine& engine) const;
  /// A tap on the button's centre would reach it.
  static bool reachable(const Engine& engine, const UIButton& button);
  /// Frames the focused button, over everything else.
  void draw(RenderContext& context) const;

  /// The buttons a tap on their centre would reach (those of the panel in front), back to front.
  static std::vector<UIButton*> reachableButtons(const Engine& engine);
  /// The reachable buttons the focus may land on (UIButton::keyFocus).
  static std::vector<UIButton*> focusableButtons(const Engine& engine);
  /// Where an arrow pointing `direction` (y up) moves the focus from `from`: the nearest
  /// focusable button that way, or nullptr.
  static UIButton* neighbour(const Engine& engine, const UIButton& from, Vec2 direction);
  /// The same among the given buttons (focusableButtons() found once for many questions).
  static UIButton* neighbour(const std::vector<UIButton*>& buttons, const UIButton& from, Vec2 direction);

  /// Width of the focus frame, design pixels.
  static constexpr float kFrameWidth = 6.0f;

 private:
  void move(const Engine& engine, Vec2 direction);
  /// Clicks the first button in front whose shortcut key went down; true when one did.
  bool pressShortcut(Engine& engine);
  /// Clicks a button with a key: spends the key, shows the button pressed while it is held.
  void press(Input& input, UIButton& button, EngineKey key);
  void endKeyPress(const Input& input);

  Ref<UIButton> current;
  Ref<UIButton> keyPressed;
  EngineKey pressKey = EngineKey::Confirm;
};

}  // namespace pelloran
