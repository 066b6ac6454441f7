#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/drawable.h"
#include "engine/ui/ui_event_dispatch.h"
#include "engine/ui/ui_focus.h"

namespace pelloran {

class UIButton;
class UIGraphic;

/// The root of a UI tree: covers the design screen (1280 × 720, all UI in design pixels) and
/// draws its graphics after the world, on the "UI" sorting layer, in hierarchy order. Hiding
/// its object or disabling it hides the whole tree and stops its clicks.
///
/// The scene's first canvas also turns the pointer into UI gestures each frame, for every
/// canvas: the top-most element under the pointer takes it. It also keeps the keyboard and
/// gamepad focus (UIFocus) among the buttons of the panel in front.
class Canvas : public Component, public Drawable {
 public:
  static void reflect(TypeInfo& type);

  /// Canvases with a higher order draw over (and take the pointer before) lower ones.
  int sortingOrder = 0;

  SortKey sortKey() const override;
  DrawSpace space() const override { return DrawSpace::Screen; }
  void draw(RenderContext& context) override;
  bool drawSignature(DrawSignature& out) const override;

  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// This canvas's drawn graphics, back to front (nested canvases draw their own).
  std::vector<UIGraphic*> graphicsInDrawOrder() const;
  /// Every active canvas, back to front.
  static std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine);
  /// The top-most raycast graphic under a design-screen point, or nullptr. Allocates nothing.
  static UIGraphic* raycast(const Engine& engine, Vec2 point);
  /// The top-most raycast graphic of this canvas under a design-screen point, or nullptr.
  UIGraphic* topmostAt(Vec2 point) const;
  /// The button the keys' focus is on (kept by the canvas that reads the pointer), or nullptr.
  static UIButton* focusedButton(Engine& engine);

 private:
  UIEventDispatch events;
  UIFocus focus;
  bool registered = false;
};

}  // namespace pelloran
