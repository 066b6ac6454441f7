#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui_button.h"

namespace pelloran {

class Engine;
class RenderContext;

/// The keyboard and gamepad focus among the buttons of the panel in front: the arrows (or the
/// d-pad) move it to the nearest button that way, confirm (Enter, Space, A) presses it. With no
/// button focused, confirm presses the panel's default button. A pointer press hides the focus,
/// so that it shows only to whoever steers with keys. A button's own shortcut key clicks it
/// wherever the focus is.
class UIFocus {
 public:
  /// Reads this frame's keys and pointer.
  void update(Engine& engine);
  /// The focused button while a tap on its centre would still reach it, else nullptr.
  UIButton* focused(const Engine& engine) const;
  /// Frames the focused button, over everything else.
  void draw(RenderContext& context) const;

  /// The buttons a tap on their centre would reach (those of the panel in front), back to front.
  static std::vector<UIButton*> reachableButtons(const Engine& engine);

  /// Width of the focus frame, design pixels.
  static constexpr float kFrameWidth = 6.0f;

 private:
  void move(const Engine& engine, Vec2 direction);
  /// Clicks the first button in front whose shortcut key went down; true when one did.
  static bool pressShortcut(Engine& engine);

  Ref<UIButton> current;
};

}  // namespace pelloran
