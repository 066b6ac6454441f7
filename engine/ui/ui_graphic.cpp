/*
 * Works out the colour, placement and cut rectangle that images and labels share, feeds them into
 * draw signatures, and cuts polygons to a rectangle for the drawing code.
 */
#include "engine/ui/ui_graphic.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_signature.h"
#include "engine/render/render_context.h"
#include "engine/ui/ui_scroll_view.h"

namespace pelloran {

Color UIGraphic::drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

std::optional<DesignRect> UIGraphic::clipRect() const {
  // Starts at the parent, so a graphic on the scroll view's own object is not cut by that view.
  // The first scroll view found ends the search.
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->getComponent<UIScrollView>()) return UIRect::frameOf(*o).rect();
  return std::nullopt;
}

bool UIGraphic::drawSignature(DrawSignature& out) const {
  (void)out;
  return false;
}

void UIGraphic::addPlacement(DrawSignature& out) const {
  const UIFrame frame = UIRect::frameOf(gameObject());
  const DesignRect rect = frame.rect();
  out.add(rect.min).add(rect.max).add(frame.origin).add(frame.angleDegrees).add(drawColor());
  const std::optional<DesignRect> clip = clipRect();
  // Whether there is a cut is added as well, so an uncut element and a cut one feed the digest
  // differently.
  out.add(clip.has_value());
  if (clip) out.add(clip->min).add(clip->max);
}

std::vector<Vec2> clipPolygon(const std::vector<Vec2>& polygon, const DesignRect& clip) {
  // Cut by each of the four edges in turn (Sutherland–Hodgman).
  std::vector<Vec2> out = polygon;
  for (int edge = 0; edge < 4 && !out.empty(); ++edge) {
    const int axis = edge % 2;
    const bool keepAbove = edge < 2;
    const float limit = keepAbove ? clip.min[axis] : clip.max[axis];
    auto inside = [&](Vec2 p) { return keepAbove ? p[axis] >= limit : p[axis] <= limit; };
    std::vector<Vec2> next;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Vec2 a = out[i];
      const Vec2 b = out[(i + 1) % out.size()];
      if (inside(a)) next.push_back(a);
      // The edge a–b crosses the limit only when its ends lie on different sides, so the divisor
      // cannot be zero. With limit 0, a at -5 and b at 15, the new point lies 5/20 = 0.25 of the
      // way along.
      if (inside(a) != inside(b)) next.push_back(a + (b - a) * ((limit - a[axis]) / (b[axis] - a[axis])));
    }
    out = std::move(next);
  }
  return out;
}

}  // namespace pelloran
