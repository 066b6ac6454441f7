#pragma once

#include <string_view>

#include "engine/render/render_types.h"
#include "engine/text/text_style.h"

namespace pelloran {

class FontLibrary;

/// A text drawn into an image, tight around its lines.
struct TextImage {
  Image pixels;
  int lineCount = 0;
  /// Characters no font of the chain has; each shows as a missing-glyph box.
  int missingGlyphs = 0;
};

/// Lays a text out and draws it: colour tags, font fallback per character, right-to-left runs,
/// the text's own line breaks, word wrapping (CJK between any two characters), alignment and
/// line spacing. Expensive: callers cache the result (TextCache).
class FontRasterizer {
 public:
  explicit FontRasterizer(FontLibrary& fonts) : fonts(fonts) {}

  TextImage rasterize(std::string_view utf8, const TextStyle& style) const;

 private:
  FontLibrary& fonts;
};

}  // namespace pelloran
