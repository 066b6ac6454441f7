#pragma once

#include <cstddef>

#include "engine/core/enum_range.h"
#include "engine/core/math.h"

namespace pelloran {

/// Where text sits in its box; scene files write the number.
enum class TextAlignment {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
template <>
struct EnumRange<TextAlignment> {
  static constexpr int first = 0, last = 8;
};

/// -1 left, 0 centre, 1 right.
inline int horizontalPlace(TextAlignment a) { return static_cast<int>(a) % 3 - 1; }
/// -1 top, 0 middle, 1 bottom.
inline int verticalPlace(TextAlignment a) { return static_cast<int>(a) / 3 - 1; }

/// How a text is drawn; with the text itself, the key of a cached image.
struct TextStyle {
  /// Em size in output pixels.
  int pixelSize = 14;
  bool bold = false;
  /// Glyph colour; colour tags replace it per stretch.
  Color color{};
  /// Wrap lines longer than this many pixels; 0: only the text's own line breaks.
  int wrapWidth = 0;
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// Factor on the font's line height.
  float lineSpacing = 1.0f;
  /// Read `<color=…>` tags; off: show them as written.
  bool richText = true;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace pelloran
