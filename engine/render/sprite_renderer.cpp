/*
 * Turns a sprite component into one textured quad per draw. The local size comes from the renderer
 * through a one-entry cache, and drawing, bounds and worldSize() all build on it. Scale and pixels
 * per unit are applied before the texture is requested, so the request carries the size on screen.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/render/draw_signature.h"
#include "engine/render/reflect_sorting.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace pelloran {

void SpriteRenderer::reflect(TypeInfo& type) {
  Reflector<SpriteRenderer> r(type, "SpriteRenderer");
  r.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
  reflectSorting(r);
}

// Asks the renderer only when the name changes. A zero size is kept too, so a file that failed is
// not tried again until then.
Vec2 SpriteRenderer::sizeFor(const std::string& file) const {
  if (file != sizedFile) {
    sizedFile = file;
    cachedSize = file.empty() ? Vec2(0.0f) : engine().renderer().spriteLocalSize(file);
  }
  return cachedSize;
}

Vec2 SpriteRenderer::localSize() { return sizeFor(sprite); }

Vec2 SpriteRenderer::worldSize() {
  const Vec3 s = transform().lossyScale();
  return localSize() * Vec2(std::abs(s.x), std::abs(s.y));
}

// The square ignores the angle: a 3 × 4 sprite at scale 1 gets r = 2.5.
bool SpriteRenderer::worldBounds(WorldRect& out) const {
  const Vec3 s = transform().lossyScale();
  // Half the diagonal covers every rotation.
  const float r = 0.5f * glm::length(sizeFor(sprite) * Vec2(s.x, s.y));
  const Vec2 p = transform().position2D();
  out = WorldRect{p - Vec2(r), p + Vec2(r)};
  return true;
}

void SpriteRenderer::draw(RenderContext& context) {
  const Vec2 size = localSize();
  if (size.x <= 0.0f || color.a <= 0.0f) return;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Vec2 pixels = size * Vec2(std::abs(scale.x), std::abs(scale.y)) * context.pixelsPerUnit();
  TextureQuad quad;
  quad.texture = context.sprite(sprite, pixels);
  if (!quad.texture.valid()) return;
  quad.center = context.worldToPixels(t.position2D());
  quad.size = pixels;
  quad.angleDegrees = t.angleZDegrees();
  // The quad's size is absolute, so a negative scale mirrors through the flags; together with
  // flipX the two cancel out.
  quad.flipX = flipX != (scale.x < 0.0f);
  quad.flipY = flipY != (scale.y < 0.0f);
  quad.tint = color;
  context.drawTexture(quad);
}

// Has to cover the fields and transform values draw() reads, or their changes would not show in
// the signature.
bool SpriteRenderer::drawSignature(DrawSignature& out) const {
  const Transform& t = transform();
  out.add(std::string_view(sprite)).add(color).add(flipX).add(flipY);
  out.add(t.position2D()).add(t.angleZDegrees()).add(t.lossyScale());
  return true;
}

}  // namespace pelloran
