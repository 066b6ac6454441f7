#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace pelloran {

class DrawSignature;
class RenderContext;

/// Base of what a canvas draws (images, labels), in hierarchy order: parents first, then
/// children in order. Drawn while enabled on an active object.
class UIGraphic : public Component {
 public:
  /// Colour and alpha, multiplied into the image or text.
  Color color{};
  /// Takes the pointer: the top-most raycast graphic under it receives gestures.
  bool raycastTarget = true;

  /// Extra colour a button puts on its graphic (pressed, disabled); not saved.
  Color tint{};

  /// This element's rectangle on the screen.
  DesignRect screenRect() const { return UIRect::frameOf(gameObject()).rect(); }
  /// The colour drawn: `color` × `tint`.
  Color drawColor() const;
  /// The rectangle this element is cut to: the view of the nearest scroll view above it.
  std::optional<DesignRect> clipRect() const;
  /// Draws into the frame's output.
  virtual void drawUI(RenderContext& context) = 0;
  /// Adds to `out` everything drawUI() depends on besides the view; false when what it draws is
  /// not fixed by such a digest (the default).
  virtual bool drawSignature(DrawSignature& out) const;

 protected:
  /// The rectangle, turn, colour and cut every graphic is drawn with.
  void addPlacement(DrawSignature& out) const;
};

/// A convex polygon cut to a rectangle (empty when nothing is left).
std::vector<Vec2> clipPolygon(const std::vector<Vec2>& polygon, const DesignRect& clip);

}  // namespace pelloran
