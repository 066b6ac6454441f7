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
};

/// A stretch of one line that reads in one direction.
struct DirectionRun {
  std::size_t start = 0;
  std::size_t length = 0;
  bool rightToLeft = false;
};

/// Resolves levels for one paragraph (no line breaks inside): strong letters, numbers that stay
/// left to right inside Arabic, and neutrals (spaces, punctuation, arrows) that take the
/// direction around them. The paragraph direction is that of its first strong letter.
/// A small subset of the Unicode bidirectional algorithm: no explicit embeddings or mirroring.
BidiParagraph resolveBidi(std::u32string_view paragraph);

/// The runs of `paragraph[begin, end)` (one laid-out line) in visual order, left to right.
std::vector<DirectionRun> visualRuns(std::u32string_view paragraph, const BidiParagraph& bidi,
                                     std::size_t begin, std::size_t end);

/// Runs of a single-line text in visual order.
std::vector<DirectionRun> directionRuns(std::u32string_view line);

/// True for letters of right-to-left scripts (Arabic, Hebrew and their relatives).
bool isRightToLeftLetter(char32_t c);

}  // namespace pelloran
