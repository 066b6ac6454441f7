/*
 * Draws a sprite or a plain colour block as a polygon. Each draw places the art in the element's
 * rectangle, reduces it to the filled part, cuts that to the cover rectangle and the scroll view,
 * and only then picks a way to draw. Upright rectangles go out as one textured quad or colour
 * fill, while pie slices and turned images become a triangle fan. All shapes stay in unturned
 * design pixels until the last step, so texture coordinates can be read straight from the
 * positions.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/draw_signature.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace pelloran {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from the centre at `angle` leaves a rectangle of half size `half`.
Vec2 edgePoint(Vec2 center, Vec2 half, float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  // A direction almost parallel to an axis never meets that axis's sides, so its distance becomes
  // huge and the other one wins. With half size (50, 20) and angle 0, tx is 50 and ty is 1e30,
  // which gives the middle of the right side.
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
  return center + d * std::min(tx, ty);
}

std::vector<Vec2> radialPolygon(const DesignRect& rect, float amount, int origin, bool clockwise) {
  const Vec2 center = rect.center();
  const Vec2 half = rect.size() * 0.5f;
  const float starts[4] = {-kPi / 2.0f, 0.0f, kPi / 2.0f, kPi};  // bottom, right, top, left
  // Clamping keeps an out-of-range fillOrigin inside the table of four.
  const float start = starts[std::clamp(origin, 0, 3)];
  const float sweep = amount * 2.0f * kPi * (clockwise ? -1.0f : 1.0f);
  // The centre comes first because drawUI() fans its triangles from vertex 0. An uncut slice wider
  // than half a turn is therefore still covered, though it is not convex.
  std::vector<Vec2> points{center, edgePoint(center, half, start)};
  // Corners passed by the sweep, in sweep order.
  const Vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  struct Passed {
    float along;
    Vec2 point;
  };
  std::vector<Passed> passed;
  for (const Vec2& corner : corners) {
    float a = std::atan2(corner.y, corner.x) - start;
    // Distance along the sweep direction, 0…2π.
    a = clockwise ? -a : a;
    // fmod keeps the sign of its input, so two whole turns are added first to make the angle
    // positive. Clockwise from the bottom of a square, the bottom-left corner gives -135° + 90° =
    // -45°, negated to 45°. A quarter sweep of 90° passes it, and the slice is centre, bottom
    // middle, that corner, left middle.
    a = std::fmod(a + 4.0f * kPi, 2.0f * kPi);
    // A corner exactly at the start or end of the sweep is left out, since edgePoint() already
    // supplies that point.
    if (a > 0.0f && a < std::abs(sweep)) passed.push_back({a, center + corner});
  }
  std::sort(passed.begin(), passed.end(), [](const Passed& x, const Passed& y) { return x.along < y.along; });
  for (const Passed& p : passed) points.push_back(p.point);
  points.push_back(edgePoint(center, half, start + sweep));
  // The fan is drawn from the centre; a clockwise one is reversed to stay counter-clockwise.
  if (clockwise) std::reverse(points.begin() + 1, points.end());
  return points;
}

}  // namespace

// The two inherited fields are cast from members of UIGraphic to members of UIImage, to match the
// type being reflected. The tint is left out because buttons set it at run time.
void UIImage::reflect(TypeInfo& type) {
  Reflector<UIImage>(type, "UIImage")
      .field("color", static_cast<Color UIImage::*>(&UIGraphic::color))
      .field("raycastTarget", static_cast<bool UIImage::*>(&UIGraphic::raycastTarget))
      .field("sprite", &UIImage::sprite)
      .field("filled", &UIImage::filled)
      .field("fillMethod", &UIImage::fillMethod)
      .field("fillAmount", &UIImage::fillAmount)
      .field("fillOrigin", &UIImage::fillOrigin)
      .field("fillClockwise", &UIImage::fillClockwise)
      .field("preserveAspect", &UIImage::preserveAspect)
      .field("coverRect", &UIImage::coverRect)
      .field("coverAlign", &UIImage::coverAlign);
}

// Code can also write fillAmount directly, so fillPolygon() clamps it again.
void UIImage::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UIImage::setNativeSize() {
  if (sprite.empty()) return;
  // A sprite of 1.5 × 0.5 local units gives a rectangle of 150 × 50 design pixels. Without a
  // positive size the rectangle keeps the one it has.
  const Vec2 local = engine().renderer().spriteLocalSize(sprite);
  if (local.x <= 0.0f || local.y <= 0.0f) return;
  if (UIRect* r = gameObject().getComponent<UIRect>()) r->setSize(local * 100.0f);
}

std::vector<Vec2> UIImage::fillPolygon(const DesignRect& rect) const {
  const float amount = filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0.0f) return {};
  DesignRect part = rect;
  if (amount < 1.0f && fillMethod == FillMethod::Radial360) return radialPolygon(rect, amount, fillOrigin, fillClockwise);
  // Only origin 1 measures the strip from the far edge; other values use the near one. In a
  // rectangle 200 wide, an amount of 0.25 shows the last 50 pixels for origin 1 and the first 50
  // otherwise.
  if (amount < 1.0f && fillMethod == FillMethod::Horizontal) {
    const float w = rect.size().x * amount;
    if (fillOrigin == 1) part.min.x = rect.max.x - w; else part.max.x = rect.min.x + w;
  }
  if (amount < 1.0f && fillMethod == FillMethod::Vertical) {
    const float h = rect.size().y * amount;
    if (fillOrigin == 1) part.min.y = rect.max.y - h; else part.max.y = rect.min.y + h;
  }
  return {part.min, {part.max.x, part.min.y}, part.max, {part.min.x, part.max.y}};
}

void UIImage::drawRectangle(RenderContext& context, const DesignRect& whole, const DesignRect& part, TextureRef texture,
                            Color c) const {
  // A plain copy draws straight rectangles more faithfully than two textured triangles.
  const Vec2 topLeft = context.designToPixels({part.min.x, part.max.y});
  const Vec2 bottomRight = context.designToPixels({part.max.x, part.min.y});
  if (!texture.valid()) {
    context.fillRect(topLeft, bottomRight - topLeft, c);
    return;
  }
  const Vec2 size = whole.size();
  TextureQuad quad;
  quad.texture = texture;
  quad.center = (topLeft + bottomRight) * 0.5f;
  quad.size = bottomRight - topLeft;
  quad.tint = c;
  // The source is in fractions of the whole picture, with v running down from the top. The bottom
  // quarter of a rectangle 100 high starts at v = (100 - 25) / 100 = 0.75 and is 0.25 high.
  // drawUI() has already returned for a zero size, so the divisors are positive.
  quad.source = {(part.min.x - whole.min.x) / size.x, (whole.max.y - part.max.y) / size.y, part.size().x / size.x,
                 part.size().y / size.y};
  context.drawTexture(quad);
}

DesignRect UIImage::drawnRect() const {
  DesignRect rect = screenRect();
  if ((!preserveAspect && !coverRect) || sprite.empty()) return rect;
  const Vec2 local = engine().renderer().spriteLocalSize(sprite);
  if (local.x <= 0.0f || local.y <= 0.0f) return rect;
  const Vec2 size = rect.size();
  // The larger ratio covers the rectangle, the smaller fits inside it. A square 1 × 1 sprite in a
  // 200 × 100 rectangle is drawn 200 × 200 as a cover and 100 × 100 when fitted.
  const float scale = coverRect ? std::max(size.x / local.x, size.y / local.y) : std::min(size.x / local.x, size.y / local.y);
  const Vec2 fitted = local * scale;
  const Vec2 align = glm::clamp(coverAlign, Vec2(0.0f), Vec2(1.0f));
  // For a cover the spare room is negative: 100 - 200 = -100 at align 0.5 starts the art 50 below
  // the rectangle, so equal strips overflow at the top and bottom.
  const Vec2 from = rect.min + (size - fitted) * align;
  return {from, from + fitted};
}

bool UIImage::drawSignature(DrawSignature& out) const {
  // A field that changes the picture must be added here too, or two different pictures could share
  // one digest.
  addPlacement(out);
  out.add(std::string_view(sprite)).add(filled).add(static_cast<std::uint64_t>(fillMethod)).add(fillAmount);
  out.add(static_cast<std::uint64_t>(fillOrigin)).add(fillClockwise).add(preserveAspect);
  out.add(coverRect).add(coverAlign.x).add(coverAlign.y);
  return true;
}

void UIImage::drawUI(RenderContext& context) {
  const UIFrame frame = UIRect::frameOf(gameObject());
  const DesignRect rect = drawnRect();
  std::vector<Vec2> polygon = fillPolygon(rect);
  // The polygon is not turned yet, so cutting it against an upright rectangle is only right at
  // angle 0.
  if (coverRect && frame.angleDegrees == 0.0f) polygon = clipPolygon(polygon, screenRect());
  // Texture coordinates follow the positions, so cutting the shape also cuts the picture.
  if (const std::optional<DesignRect> clip = clipRect(); clip && frame.angleDegrees == 0.0f) polygon = clipPolygon(polygon, *clip);
  if (polygon.size() < 3) return;
  const Vec2 size = rect.size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  TextureRef texture;
  // The sprite is requested at the size of the whole art, not of the visible part, because the
  // texture coordinates are fractions of the whole.
  if (!sprite.empty()) texture = context.sprite(sprite, glm::abs(size) * context.pixelsPerDesignPixel());
  const Color c = drawColor();
  // Strips and full images stay upright rectangles after cutting, so their bounding box below is
  // exactly their shape. Only a partial pie needs the fan.
  const bool rectangular = !filled || fillAmount >= 1.0f || fillMethod != FillMethod::Radial360;
  if (rectangular && frame.angleDegrees == 0.0f) {
    DesignRect part{polygon[0], polygon[0]};
    for (const Vec2& p : polygon) {
      part.min = glm::min(part.min, p);
      part.max = glm::max(part.max, p);
    }
    drawRectangle(context, rect, part, texture, c);
    return;
  }
  // Texture v runs down from the top; the rotation turns the shape around the pivot.
  std::vector<RenderVertex> vertices;
  vertices.reserve(polygon.size());
  const float angle = glm::radians(frame.angleDegrees);
  const float cs = std::cos(angle);
  const float sn = std::sin(angle);
  for (const Vec2& p : polygon) {
    const Vec2 rel = p - frame.origin;
    const Vec2 turned = frame.origin + Vec2(rel.x * cs - rel.y * sn, rel.x * sn + rel.y * cs);
    // Taken from the unturned point, so the picture turns together with its shape.
    const Vec2 uv((p.x - rect.min.x) / size.x, (rect.max.y - p.y) / size.y);
    vertices.push_back({context.designToPixels(turned), c, uv});
  }
  std::vector<int> indices;
  // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  context.drawGeometry(vertices, indices, texture);
}

}  // namespace pelloran
