/*
 * Draws a line of text as one textured quad, rasterised for its height on screen. draw() works out
 * that height, gets the texture, then sizes and places the quad, shrinking and sliding it if it
 * must stay in view. The finished quad goes to drawOutline() first, so the letters land on top of
 * their rim.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/render/reflect_sorting.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/text_rasterizer.h"

namespace pelloran {

void TextMesh::reflect(TypeInfo& type) {
  Reflector<TextMesh> r(type, "TextMesh");
  r.field("text", &TextMesh::text)
      .field("size", &TextMesh::size)
      .field("color", &TextMesh::color)
      .field("style", &TextMesh::style)
      .field("font", &TextMesh::font)
      .field("anchor", &TextMesh::anchor)
      .field("outlineColor", &TextMesh::outlineColor)
      .field("outlineWidth", &TextMesh::outlineWidth)
      .field("keepInView", &TextMesh::keepInView);
  reflectSorting(r);
}

void TextMesh::draw(RenderContext& context) {
  if (text.empty() || color.a <= 0.0f) return;
  TextRasterizer* rasterizer = engine().renderer().textRasterizer();
  if (!rasterizer) {
    if (!warned) engine().log().line("render: " + gameObject().name() + ": no text drawing installed; text not drawn");
    warned = true;
    return;
  }
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  // A size of 0.5 under a scale of 2 at 100 pixels per unit gives 100 pixels.
  const float pixelHeight = size * std::abs(scale.y) * context.pixelsPerUnit();
  if (pixelHeight < 1.0f) return;
  TextRequest request;
  request.text = text;
  request.pixelSize = static_cast<int>(std::lround(pixelHeight));
  request.style = style;
  request.color = color;
  request.font = font;
  const TextureRef image = rasterizer->rasterize(context, request);
  if (!image.valid()) return;

  // Rasterised at the size on screen: drawn 1:1, apart from a non-uniform scale or a line
  // wider than the view.
  const float stretch = std::abs(scale.y) > 0.0f ? std::abs(scale.x / scale.y) : 1.0f;
  // The raster's height already includes scale.y, so only the width needs correcting.
  Vec2 pixels(static_cast<float>(image.width) * stretch, static_cast<float>(image.height));
  const WorldRect view = context.visibleWorld();
  const float margin = pixelHeight;
  const float room = (view.max.x - view.min.x) * context.pixelsPerUnit() - 2.0f * margin;
  // Both sides shrink together: with 1200 pixels of room, a 1500 by 40 text becomes 1200 by 32.
  if (keepInView && room > 0.0f && pixels.x > room) pixels *= room / pixels.x;
  const float angle = t.angleZDegrees();
  // The quad is placed by its centre, so left-anchored text moves half its width forward to start
  // at the object's position.
  const float shift = anchor == TextAnchor::Left ? 0.5f : anchor == TextAnchor::Right ? -0.5f : 0.0f;
  // Along the text's own x axis; screen y points down.
  const Vec2 axis(std::cos(glm::radians(angle)), -std::sin(glm::radians(angle)));
  TextureQuad quad;
  quad.center = context.worldToPixels(t.position2D()) + axis * (shift * pixels.x);
  if (keepInView) {
    const float left = context.worldToPixels(view.min).x + margin + pixels.x * 0.5f;
    const float right = context.worldToPixels(view.max).x - margin - pixels.x * 0.5f;
    // Without room between the margins, left can exceed right; the max keeps the bounds in the
    // order std::clamp requires, and the left one wins.
    quad.center.x = std::clamp(quad.center.x, left, std::max(left, right));
  }
  quad.size = pixels;
  quad.angleDegrees = angle;
  // The sizes above use absolute scales, so mirroring has to be passed on separately.
  quad.flipX = scale.x < 0.0f;
  quad.flipY = scale.y < 0.0f;
  if (outlineColor.a > 0.0f) drawOutline(context, request, quad);
  quad.texture = image;
  context.drawTexture(quad);
}

// The rim: the text in the outline's colour, drawn eight times around its place.
void TextMesh::drawOutline(RenderContext& context, TextRequest request, TextureQuad quad) const {
  // The glyphs are made opaque and faded by the tint instead: outline alpha 0.8 with text alpha
  // 0.5 draws each copy at 0.4.
  request.color = Color{outlineColor.r, outlineColor.g, outlineColor.b, 1.0f};
  quad.texture = engine().renderer().textRasterizer()->rasterize(context, request);
  if (!quad.texture.valid()) return;
  quad.tint = Color{1.0f, 1.0f, 1.0f, outlineColor.a * color.a};
  // The object's scale plays no part here: 0.05 at 100 pixels per unit is always 5 pixels.
  const float reach = outlineWidth * context.pixelsPerUnit();
  const Vec2 centre = quad.center;
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.0f * static_cast<float>(i));
    quad.center = centre + reach * Vec2(std::cos(a), std::sin(a));
    context.drawTexture(quad);
  }
}

}  // namespace pelloran
