#pragma once

#include <future>
#include <memory>
#include <string_view>

#include "engine/render/text_rasterizer.h"
#include "engine/text/font_library.h"
#include "engine/text/font_rasterizer.h"
#include "engine/text/font_settings.h"
#include "engine/text/text_cache.h"

namespace pelloran {

class Engine;
class Log;

/// The engine's text drawing: the font chain, layout and a bounded cache of images and their
/// textures. Installed into the renderer; world text and UI labels share it.
class FontTextRasterizer : public TextRasterizer {
 public:
  /// The installed default fonts, from `lookup` when given, else looked up when the first text
  /// is laid out.
  explicit FontTextRasterizer(Log& log, std::future<FontSettings> lookup = {});
  FontTextRasterizer(Log& log, FontSettings settings);

  /// The engine's text drawing, installed into its renderer on first use.
  static FontTextRasterizer& of(Engine& engine);

  TextureRef rasterize(RenderContext& context, const TextRequest& request) override;
  /// A styled text with its texture, made on first use and cached; the reference lasts until
  /// the next call.
  const CachedText& text(RenderContext& context, std::string_view utf8, const TextStyle& style);
  /// A styled text's image alone (no drawing needed), through the same cache.
  std::shared_ptr<const TextImage> image(std::string_view utf8, const TextStyle& style);

  FontLibrary& fonts() { return fontLibrary; }
  const TextCache& cache() const { return textCache; }

 private:
  FontLibrary fontLibrary;
  FontRasterizer layout;
  TextCache textCache;
};

}  // namespace pelloran
