/*
 * Draws a label's text bent around a circle by mapping a flat strip of textured columns onto it.
 * update() keeps the radius and scale positive and sizes the rectangle to the arc. drawUI() then
 * fetches the rasterized text, places it flat by alignment, has bendStrip() build the mesh, and
 * bends each point on its way to the screen.
 */
#include "game/scenery/curved_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/render_context.h"
#include "engine/text/font_text_rasterizer.h"
#include "engine/ui/ui_rect.h"

namespace pelloran {

namespace {
constexpr float kSmallestSize = 0.001f;
// The flat text is cut into columns this wide (design pixels) so the bend reads as a curve.
constexpr float kColumnWidth = 6.0f;
// The cap is reached at 256 × 6 = 1536 units of text width; beyond that the columns grow wider
// instead of more numerous.
constexpr int kMostColumns = 256;
}  // namespace

void CurvedText::reflect(TypeInfo& type) {
  Reflector<CurvedText> r(type, "CurvedText");
  reflectLabelFields(r)
      .field("radius", &CurvedText::radius)
      .field("wrapAngle", &CurvedText::wrapAngle)
      .field("scaleFactor", &CurvedText::scaleFactor);
}

// The inputs are public fields, so a change is found by comparing them with the last values used.
// The defaults 0.5 and 100 give about 314.16.
float CurvedText::circumference() {
  if (_radius != radius || _scaleFactor != scaleFactor) {
    _circumference = 2.0f * glm::pi<float>() * radius * scaleFactor;
    _radius = radius;
    _scaleFactor = scaleFactor;
  }
  return _circumference;
}

Vec2 CurvedText::curvedPosition(Vec2 flat) {
  const float scaledRadius = radius * scaleFactor;
  // Clockwise: a positive x turns the up vector towards +x.
  const float angle = -(flat.x / circumference()) * 2.0f * glm::pi<float>();
  const Vec2 direction(-std::sin(angle), std::cos(angle));
  // With a scaled radius of 50, flat (0, 0) stays at (0, 0), and x = 78.54, a quarter of the way
  // round, lands at (50, -50).
  return direction * (scaledRadius + flat.y) + Vec2(0.0f, -scaledRadius);
}

void CurvedText::update() {
  // A zero radius or scale would make the circumference zero, and curvedPosition() divides by it.
  if (radius <= 0.0f) radius = kSmallestSize;
  if (scaleFactor <= 0.0f) scaleFactor = kSmallestSize;
  UIRect* rect = gameObject().getComponent<UIRect>();
  if (!rect) return;
  rect->setSize(Vec2(circumference() * wrapAngle / 360.0f, rect->size().y));
}

void CurvedText::drawUI(RenderContext& context) {
  if (text.empty() || fontSize <= 0) return;
  const float outputScale = context.pixelsPerDesignPixel();
  const CachedText& cached = FontTextRasterizer::of(engine()).text(context, text, styleFor(outputScale));
  if (!cached.texture.valid()) return;
  const UIFrame frame = UIRect::frameOf(gameObject());
  // The cached image is measured in output pixels, so this factor brings its size back to the
  // label's local units. A mirrored label has a negative scale, hence the absolute value; a zero
  // scale is turned away before the division.
  const Vec2 pixelsPerLocal = glm::abs(frame.scale) * outputScale;
  if (pixelsPerLocal.x <= 0.0f || pixelsPerLocal.y <= 0.0f) return;
  const Vec2 textSize =
      Vec2(static_cast<float>(cached.image->pixels.width), static_cast<float>(cached.image->pixels.height)) /
      pixelsPerLocal;
  // The flat text sits in the rectangle where the plain label would put it.
  const Vec2 room = frame.size - textSize;
  // Places of -1, 0 and 1 give none, half or all of the spare room. y points up, so the vertical
  // share is taken down from the top edge.
  const Vec2 topLeft(frame.localMin.x + room.x * 0.5f * static_cast<float>(horizontalPlace(alignment) + 1),
                     frame.localMin.y + frame.size.y - room.y * 0.5f * static_cast<float>(verticalPlace(alignment) + 1));
  bendStrip(topLeft, textSize, Color{1.0f, 1.0f, 1.0f, drawColor().a});
  // Bending happens in local space before toScreen(), so the label's own transform applies to the
  // finished curve. Both arrays must stay index for index in step.
  for (std::size_t i = 0; i < flatPoints.size(); ++i)
    bentVertices[i].position = context.designToPixels(frame.toScreen(curvedPosition(flatPoints[i])));
  context.drawGeometry(bentVertices, bentIndices, cached.texture);
}

void CurvedText::bendStrip(Vec2 topLeft, Vec2 textSize, Color tint) {
  // A width of 100 gives 17 columns. The lower limit of 1 keeps the division by `columns` valid
  // for an empty width.
  const int columns = std::clamp(static_cast<int>(std::ceil(textSize.x / kColumnWidth)), 1, kMostColumns);
  flatPoints.clear();
  bentVertices.clear();
  bentIndices.clear();
  for (int i = 0; i <= columns; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(columns);
    const float x = topLeft.x + textSize.x * u;
    // Texture v runs down from the top of the text.
    flatPoints.push_back(Vec2(x, topLeft.y));
    bentVertices.push_back({Vec2(0.0f), tint, Vec2(u, 0.0f)});
    flatPoints.push_back(Vec2(x, topLeft.y - textSize.y));
    bentVertices.push_back({Vec2(0.0f), tint, Vec2(u, 1.0f)});
  }
  for (int i = 0; i < columns; ++i) {
    const int top = 2 * i;
    // Two triangles with the same winding share the diagonal: column 0 uses 0, 1, 2 and 2, 1, 3.
    for (int corner : {top, top + 1, top + 2, top + 2, top + 1, top + 3}) bentIndices.push_back(corner);
  }
}

}  // namespace pelloran
