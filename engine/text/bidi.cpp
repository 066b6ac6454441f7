#include "engine/text/bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace pelloran {
namespace {

static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));

const FriBidiChar* asFriBidi(std::u32string_view text) { return reinterpret_cast<const FriBidiChar*>(text.data()); }

FriBidiStrIndex asIndex(std::size_t n) { return static_cast<FriBidiStrIndex>(n); }

// A visual run goes on while the direction stays and the logical index moves on by one in the
// run's reading direction.
bool continuesRun(const DirectionRun& run, bool rightToLeft, std::size_t previous, std::size_t index) {
  if (run.rightToLeft != rightToLeft) return false;
  return rightToLeft ? index + 1 == previous : previous + 1 == index;
}

}  // namespace

bool isRightToLeftLetter(char32_t c) {
  const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
  return FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type);
}

BidiParagraph resolveBidi(std::u32string_view paragraph) {
  BidiParagraph out;
  const std::size_t n = paragraph.size();
  out.levels.assign(n, 0);
  out.classes.assign(n, FRIBIDI_TYPE_LTR);
  if (n == 0) return out;
  fribidi_get_bidi_types(asFriBidi(paragraph), asIndex(n), out.classes.data());
  std::vector<FriBidiBracketType> brackets(n);
  fribidi_get_bracket_types(asFriBidi(paragraph), asIndex(n), out.classes.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  std::vector<FriBidiLevel> levels(n, 0);
  if (fribidi_get_par_embedding_levels_ex(out.classes.data(), brackets.data(), asIndex(n), &direction,
                                          levels.data()) == 0)
    return out;  // out of memory: the text stays left to right
  out.rightToLeft = FRIBIDI_IS_RTL(direction);
  std::transform(levels.begin(), levels.end(), out.levels.begin(),
                 [](FriBidiLevel l) { return static_cast<std::uint8_t>(l); });
  return out;
}

std::vector<DirectionRun> visualRuns(std::u32string_view paragraph, const BidiParagraph& bidi,
                                     std::size_t begin, std::size_t end) {
  end = std::min({end, paragraph.size(), bidi.classes.size(), bidi.levels.size()});
  if (begin >= end) return {};
  std::vector<FriBidiLevel> levels(bidi.levels.begin(), bidi.levels.end());
  std::vector<FriBidiStrIndex> map(levels.size());
  std::iota(map.begin(), map.end(), 0);
  const FriBidiParType direction = bidi.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // The shaper orders each run's own characters and places its marks: only the order of the
  // runs is taken from the line's visual map, so marks are left where they are here.
  const FriBidiFlags flags = 0;
  if (fribidi_reorder_line(flags, bidi.classes.data(), asIndex(end - begin), asIndex(begin), direction,
                           levels.data(), nullptr, map.data()) == 0)
    return {{begin, end - begin, bidi.rightToLeft}};

  std::vector<DirectionRun> runs;
  std::size_t previous = 0;
  for (std::size_t visual = begin; visual < end; ++visual) {
    const auto index = static_cast<std::size_t>(map[visual]);
    const bool rightToLeft = (levels[index] & 1) != 0;
    if (runs.empty() || !continuesRun(runs.back(), rightToLeft, previous, index))
      runs.push_back({index, 0, rightToLeft});
    DirectionRun& run = runs.back();
    ++run.length;
    run.start = std::min(run.start, index);
    previous = index;
  }
  return runs;
}

std::vector<DirectionRun> directionRuns(std::u32string_view line) {
  return visualRuns(line, resolveBidi(line), 0, line.size());
}

}  // namespace pelloran
