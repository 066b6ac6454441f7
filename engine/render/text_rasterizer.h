#pragma once

#include <string_view>

#include "engine/render/render_types.h"

namespace pelloran {

class RenderContext;

/// Text style bits for TextRequest::style.
enum TextStyleBits : int { kTextBold = 1, kTextItalic = 2 };

/// One run of text to turn into a texture.
struct TextRequest {
  std::string_view text;
  /// Height of a line in output pixels (the font size to rasterise at).
  int pixelSize = 16;
  int style = 0;
  Color color{};
  /// Font name; empty: the default font for the text's script.
  std::string_view font;
};

/// Turns text into textures for world text (TextMesh) and labels. The text module implements it
/// and hands it to Renderer::setTextRasterizer; the renderer calls it while drawing.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  /// A texture showing the text (black-free: coloured glyphs on transparent), made through
  /// context.createTexture and kept in the rasterizer's own cache; invalid for empty text.
  virtual TextureRef rasterize(RenderContext& context, const TextRequest& request) = 0;
};

}  // namespace pelloran
