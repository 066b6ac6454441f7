#pragma once

#include <string>

#include "engine/text/text_style.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {

/// A text inside its rectangle: font size in design pixels, bold, line spacing, alignment,
/// wrapping to the rectangle's width, `<color=…>` tags. Any of the game's thirteen languages;
/// the image is made once per change of text or style and cached.
class UILabel : public UIGraphic {
 public:
  static void reflect(TypeInfo& type);

  std::string text;
  /// Em size, design pixels.
  int fontSize = 14;
  bool bold = false;
  float lineSpacing = 1.0f;
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// Wrap lines at the rectangle's width; off: only the text's own line breaks.
  bool wrap = true;
  bool richText = true;

  void setText(std::string value) { text = std::move(value); }
  void setFontSize(int size) { fontSize = size; }
  void setLineSpacing(float spacing) { lineSpacing = spacing; }
  void setBold(bool on) { bold = on; }

  /// The style the text is drawn with at `outputScale` output pixels per design pixel.
  TextStyle styleFor(float outputScale) const;

  void drawUI(RenderContext& context) override;
};

}  // namespace pelloran
