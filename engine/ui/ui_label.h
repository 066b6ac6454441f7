#pragma once

#include <string>

#include "engine/text/text_style.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {

template <class T>
class Reflector;

/// A text inside its rectangle: font size in design pixels, bold, line spacing, alignment,
/// wrapping to the rectangle's width, `<color=…>` tags. Any of the game's thirteen languages;
/// the image is made once per change of text or style and cached.
class UILabel : public UIGraphic {
 public:
  static void reflect(TypeInfo& type);
  /// Declares the label's saved fields on the reflector of a label type built on this one.
  template <class T>
  static Reflector<T>& reflectLabelFields(Reflector<T>& r) {
    return r.field("color", static_cast<Color T::*>(&UIGraphic::color))
        .field("raycastTarget", static_cast<bool T::*>(&UIGraphic::raycastTarget))
        .field("text", static_cast<std::string T::*>(&UILabel::text))
        .field("fontSize", static_cast<int T::*>(&UILabel::fontSize))
        .field("bold", static_cast<bool T::*>(&UILabel::bold))
        .field("lineSpacing", static_cast<float T::*>(&UILabel::lineSpacing))
        .field("alignment", static_cast<TextAlignment T::*>(&UILabel::alignment))
        .field("wrap", static_cast<bool T::*>(&UILabel::wrap))
        .field("richText", static_cast<bool T::*>(&UILabel::richText));
  }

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

  /// The style the text is drawn with at `outputScale` output pixels per design pixel, grown
  /// by the renderer's label text scale as far as the rectangle holds the text.
  TextStyle styleFor(float outputScale) const;

  void drawUI(RenderContext& context) override;
  bool drawSignature(DrawSignature& out) const override;

 private:
  /// The largest pixel size from `style`'s up to `grow` times it whose text fits `room`
  /// (output pixels); `style`'s own when none does.
  int grownPixelSize(const TextStyle& style, float grow, Vec2 room) const;
  bool fits(const TextStyle& style, int pixelSize, Vec2 room) const;

  /// The last growth worked out, so a label that stays the same measures nothing per frame.
  struct GrowthMemo {
    std::string text;
    TextStyle style;
    float grow = 1.0f;
    Vec2 room{0.0f};
    int pixelSize = 0;
  };
  mutable GrowthMemo growth;
};

}  // namespace pelloran
