#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

/// A text with its colour tags taken out: one colour per code point.
struct RichText {
  std::u32string text;
  std::vector<Color> colors;
};

/// Reads `<color=#rrggbb>…</color>`, `<color=#rrggbbaa>` and named colours (`<color=red>`),
/// nestable. A tag that does not parse, or a closing tag with nothing open, stays as text.
/// A tag's alpha is multiplied by the base colour's, so a fading label fades its tags too.
RichText parseRichText(std::string_view utf8, Color base);

/// The colour a tag value names ("#rrggbb", "#rrggbbaa" or a name such as "red"), or nullopt.
std::optional<Color> parseColorName(std::string_view value);

}  // namespace pelloran
