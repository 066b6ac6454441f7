/*
 * Draws a text component as one textured quad. The font size in pixels is worked out from the line
 * height, the vertical scale and the view, and the renderer's rasterizer returns an image made for
 * it. The quad is then stretched, shifted for the anchor and rotated with the object.
 */
#include "engine/render/text_mesh.h"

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
      .field("anchor", &TextMesh::anchor);
  reflectSorting(r);
}

void TextMesh::draw(RenderContext& context) {
  if (text.empty() || color.a <= 0.0f) return;
  TextRasterizer* rasterizer = engine().renderer().textRasterizer();
  if (!rasterizer) {
    // Logged once per component, since this would otherwise repeat on every draw.
    if (!warned) engine().log().line("render: " + gameObject().name() + ": no text drawing installed; text not drawn");
    warned = true;
    return;
  }
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const float pixelHeight = size * std::abs(scale.y) * context.pixelsPerUnit();
  // Also stops a zero vertical scale, and keeps the rounded font size at 1 or more.
  if (pixelHeight < 1.0f) return;
  TextRequest request;
  request.text = text;
  request.pixelSize = static_cast<int>(std::lround(pixelHeight));
  request.style = style;
  request.color = color;
  request.font = font;
  const TextureRef image = rasterizer->rasterize(context, request);
  if (!image.valid()) return;

  // Rasterised at the size on screen: drawn 1:1, apart from a non-uniform scale.
  const float stretch = std::abs(scale.y) > 0.0f ? std::abs(scale.x / scale.y) : 1.0f;
  // Only the width is stretched, as the height already includes scale.y: at scale (2, 1) a 100 ×
  // 20 image is drawn 200 × 20.
  const Vec2 pixels(static_cast<float>(image.width) * stretch, static_cast<float>(image.height));
  const float angle = t.angleZDegrees();
  // The quad is placed by its centre, so Left moves it half a width forward: 200 pixels wide gives
  // 100, putting the left edge on the object.
  const float shift = anchor == TextAnchor::Left ? 0.5f : anchor == TextAnchor::Right ? -0.5f : 0.0f;
  // Along the text's own x axis; screen y points down.
  const Vec2 axis(std::cos(glm::radians(angle)), -std::sin(glm::radians(angle)));
  TextureQuad quad;
  quad.texture = image;
  quad.center = context.worldToPixels(t.position2D()) + axis * (shift * pixels.x);
  quad.size = pixels;
  quad.angleDegrees = angle;
  quad.flipX = scale.x < 0.0f;
  quad.flipY = scale.y < 0.0f;
  context.drawTexture(quad);
}

}  // namespace pelloran
