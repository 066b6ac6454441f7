/*
 * Serves text from a cache shared by drawing and plain image requests, and makes textures late: a
 * miss produces just the image, and text() adds the texture once a render context is at hand.
 * Textures dropped by image() calls wait in the cache until the next text() releases them.
 */
#include "engine/text/font_text_rasterizer.h"

#include "engine/engine.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace pelloran {

FontTextRasterizer::FontTextRasterizer(Log& log, std::future<FontSettings> lookup)
    : fontLibrary(log, std::move(lookup)), layout(fontLibrary), textCache(layout) {}

FontTextRasterizer::FontTextRasterizer(Log& log, FontSettings settings)
    : fontLibrary(std::move(settings), log), layout(fontLibrary), textCache(layout) {}

FontTextRasterizer& FontTextRasterizer::of(Engine& engine) {
  Renderer& renderer = engine.renderer();
  // A renderer with no rasterizer, or one of another type, gets a new one here; the renderer owns
  // it, so the reference lasts as long as the renderer keeps it.
  if (auto* installed = dynamic_cast<FontTextRasterizer*>(renderer.textRasterizer())) return *installed;
  auto made = std::make_unique<FontTextRasterizer>(engine.log());
  FontTextRasterizer& ref = *made;
  renderer.setTextRasterizer(std::move(made));
  return ref;
}

TextureRef FontTextRasterizer::rasterize(RenderContext& context, const TextRequest& request) {
  TextStyle style;
  style.pixelSize = request.pixelSize;
  style.bold = (request.style & kTextBold) != 0;
  style.color = request.color;
  return text(context, request.text, style).texture;
}

const CachedText& FontTextRasterizer::text(RenderContext& context, std::string_view utf8, const TextStyle& style) {
  CachedText& entry = textCache.get(utf8, style);
  for (TextureRef dropped : textCache.takeDroppedTextures()) context.releaseTexture(dropped);
  // Text that gives no pixels keeps an invalid texture.
  if (!entry.texture.valid() && !entry.image->pixels.rgba.empty()) entry.texture = context.createTexture(entry.image->pixels);
  return entry;
}

std::shared_ptr<const TextImage> FontTextRasterizer::image(std::string_view utf8, const TextStyle& style) {
  return textCache.get(utf8, style).image;
}

}  // namespace pelloran
