#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelloran {

/// Direction levels of one paragraph: even levels read left to right, odd ones right to left.
struct BidiParagraph {
  bool rightToLeft = false;
  std::vector<std::uint8_t> levels;
  /// The characters' bidirectional classes, kept for laying out each line of the paragraph.
  std::vector<std::uint32_t> classes;
};

/// A stretch of one line that reads in one direction.
struct DirectionRun {
  std::size_t start = 0;
  std::size_t length = 0;
  bool rightToLeft = false;
};

/// Resolves the levels of one paragraph (no line breaks inside) by the Unicode bidirectional
/// algorithm (GNU FriBidi). The paragraph reads in the direction of its first strong letter,
/// left to right when it has none.
BidiParagraph resolveBidi(std::u32string_view paragraph);

/// The runs of `paragraph[begin, end)` (one laid-out line) in visual order, left to right.
std::vector<DirectionRun> visualRuns(std::u32string_view paragraph, const BidiParagraph& bidi,
                                     std::size_t begin, std::size_t end);

/// Runs of a single-line text in visual order.
std::vector<DirectionRun> directionRuns(std::u32string_view line);

/// True for letters of right-to-left scripts (Arabic, Hebrew and their relatives).
bool isRightToLeftLetter(char32_t c);

}  // namespace pelloran
