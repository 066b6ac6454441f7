#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/drawable.h"
#include "engine/ui/ui_event_dispatch.h"

namespace pelloran {

class UIGraphic;

/// The root of a UI tree: covers the design screen (1280 × 720, all UI in design pixels) and
/// draws its graphics after the world, on the "UI" sorting layer, in hierarchy order. Hiding
/// its object or disabling it hides the whole tree and stops its clicks.
///
/// The scene's first canvas also turns the pointer into UI gestures each frame, for every
/// canvas: the top-most element under the pointer takes it. It also takes the confirm key
/// (Enter, Space), which clicks the shown default button that a tap on its centre would reach.
class Canvas : public Component, public Drawable {
 public:
  static void reflect(TypeInfo& type);

  /// Canvases with a higher order draw over (and take the pointer before) lower ones.
  int sortingOrder = 0;

  SortKey sortKey() const override;
  DrawSpace space() const override { return DrawSpace::Screen; }
  void draw(RenderContext& context) override;

  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// This canvas's drawn graphics, back to front (nested canvases draw their own).
  std::vector<UIGraphic*> graphicsInDrawOrder() const;
  /// Every active canvas, back to front.
  static std::vector<Canvas*> canvasesInDrawOrder(const Engine& engine);
  /// The top-most raycast graphic under a design-screen point, or nullptr.
  static UIGraphic* raycast(const Engine& engine, Vec2 point);

 private:
  /// Enter or Space: clicks the default button of the panel in front (not one covered by it).
  static void pressDefaultButton(const Engine& engine);

  UIEventDispatch events;
  bool registered = false;
};

}  // namespace pelloran
