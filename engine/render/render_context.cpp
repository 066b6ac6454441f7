/*
 * Passes a drawable's requests to the backend, converting its coordinates through the backend's
 * current view mapping. The same Drawable::draw() serves real frames and passes that only gather
 * rasters: in the latter, sprite() records what is lacking and the draw calls below are dropped.
 * Drawables therefore need to cope with an invalid texture.
 */
#include "engine/render/render_context.h"

#include "engine/render/drawable.h"
#include "engine/render/render_backend.h"

namespace pelloran {

Vec2 RenderContext::worldToPixels(Vec2 world) const { return target.view.worldToPixels(world); }
float RenderContext::pixelsPerUnit() const { return target.view.pixelsPerUnit; }

WorldRect RenderContext::visibleWorld() const {
  const ViewMapping& v = target.view;
  // Without a usable camera the scale is 0; an empty rectangle avoids dividing by it.
  if (v.pixelsPerUnit <= 0.0f) return {};
  // Letterbox bars are left out. At design scale 1 and 72 pixels per unit this is about 8.89 × 5
  // units; at scale 2 and 144, the same.
  const Vec2 half = Vec2(640.0f, 360.0f) * v.designScale / v.pixelsPerUnit;
  return WorldRect{v.eye - half, v.eye + half};
}

Vec2 RenderContext::designToPixels(Vec2 design) const { return target.view.designToPixels(design); }
float RenderContext::pixelsPerDesignPixel() const { return target.view.designScale; }

TextureRef RenderContext::sprite(const std::string& file, Vec2 pixelSize) { return target.sprite(file, pixelSize); }
Vec2 RenderContext::spriteLocalSize(const std::string& file) { return target.spriteLocalSize(file); }
TextureRef RenderContext::createTexture(const Image& image) { return target.createTexture(image); }
void RenderContext::releaseTexture(TextureRef& texture) { target.releaseTexture(texture); }

void RenderContext::nameRasters(std::span<Drawable* const> drawables) {
  target.beginPrefetch();
  for (Drawable* d : drawables) d->draw(*this);
  // Also switches drawing back on; until then every draw call here is ignored.
  target.finishPrefetch();
}

void RenderContext::nameRastersAhead(std::span<Drawable* const> drawables) {
  target.beginMakingAhead();
  for (Drawable* d : drawables) d->draw(*this);
  target.finishPrefetch();
}

// While the backend gathers the rasters a frame needs, drawing goes nowhere.
void RenderContext::drawTexture(const TextureQuad& quad) {
  if (!target.isPrefetching()) target.drawTexture(quad);
}
void RenderContext::drawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                 TextureRef texture) {
  if (!target.isPrefetching()) target.drawGeometry(vertices, indices, texture);
}
void RenderContext::drawLines(std::span<const Vec2> points, Color color) {
  if (!target.isPrefetching()) target.drawLines(points, color);
}
void RenderContext::fillRect(Vec2 topLeft, Vec2 size, Color color) {
  if (!target.isPrefetching()) target.fillRect(topLeft, size, color);
}

}  // namespace pelloran
