#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {

/// How an image is cut down by its fill amount.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
template <>
struct EnumRange<FillMethod> {
  static constexpr int first = 0, last = 2;
};

/// A sprite (content/art/, SVG or PNG) stretched over its rectangle, or a plain colour block
/// without one. A filled image shows only part of itself: a strip from one edge (horizontal,
/// vertical) or a pie slice swept around the centre (radial).
class UIImage : public UIGraphic {
 public:
  static void reflect(TypeInfo& type);

  /// File under content/art/; empty: a block of `color`.
  std::string sprite;
  /// Off: the whole image. On: `fillAmount` of it, by `fillMethod`.
  bool filled = false;
  FillMethod fillMethod = FillMethod::Radial360;
  /// 0…1.
  float fillAmount = 1.0f;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  /// 3 left — where the sweep starts.
  int fillOrigin = 0;
  /// Radial sweep direction.
  bool fillClockwise = true;
  /// Keep the sprite's proportions inside the rectangle.
  bool preserveAspect = false;
  /// Keep the sprite's proportions and cover the whole rectangle, cutting off what overflows
  /// (a backdrop behind a screen of any shape). Wins over preserveAspect.
  bool coverRect = false;
  /// Where a kept-proportion sprite sits in a rectangle of another shape, per axis: 0 its left
  /// (bottom) edge on the rectangle's, 1 its right (top) edge, 0.5 centred. For a cover, the part
  /// of the art that stays in view.
  Vec2 coverAlign{0.5f, 0.5f};

  void setFillAmount(float amount);
  /// Resizes the rectangle to the sprite's own size (1 local unit = 100 design pixels).
  void setNativeSize();

  /// The shown part of a rectangle as a convex polygon (counter-clockwise, design pixels);
  /// empty when nothing shows.
  std::vector<Vec2> fillPolygon(const DesignRect& rect) const;

  void drawUI(RenderContext& context) override;
  bool drawSignature(DrawSignature& out) const override;

 private:
  DesignRect drawnRect() const;
  void drawRectangle(RenderContext& context, const DesignRect& whole, const DesignRect& part, TextureRef texture,
                     Color c) const;
};

}  // namespace pelloran
