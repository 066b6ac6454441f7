#include "engine/text/bidi.h"

#include <algorithm>

namespace pelloran {
namespace {

enum class Kind : std::uint8_t { Left, Right, Number, Neutral };

bool isDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool isNeutral(char32_t c) {
  if (c < 0x80) return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'));
  if (c >= 0x80 && c <= 0xBF) return true;
  if (c == 0xD7 || c == 0xF7) return true;
  if (c == 0x060C || c == 0x061B) return true;  // Arabic comma and semicolon separate, not lead
  if (c >= 0x2000 && c <= 0x2BFF) return true;  // punctuation, symbols, arrows, shapes
  if (c >= 0x3000 && c <= 0x303F) return true;  // CJK punctuation
  if (c >= 0xFE50 && c <= 0xFE6F) return true;
  if (c >= 0xFF00 && c <= 0xFF0F) return true;
  return false;
}

Kind kindOf(char32_t c) {
  if (isDigit(c)) return Kind::Number;
  if (isRightToLeftLetter(c)) return Kind::Right;
  if (isNeutral(c)) return Kind::Neutral;
  return Kind::Left;
}

bool isNumberSeparator(char32_t c) { return c == U'.' || c == U',' || c == U':' || c == U'/'; }

// Numbers count as right-to-left when neutrals look at their neighbours.
Kind strongForNeutrals(Kind k) { return k == Kind::Number ? Kind::Right : k; }

std::vector<Kind> classify(std::u32string_view text, Kind paragraphKind) {
  std::vector<Kind> kinds(text.size(), Kind::Neutral);
  for (std::size_t i = 0; i < text.size(); ++i) kinds[i] = kindOf(text[i]);
  // A single separator between digits belongs to the number ("3.5", "1,000").
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (isNumberSeparator(text[i]) && kinds[i - 1] == Kind::Number && kinds[i + 1] == Kind::Number)
      kinds[i] = Kind::Number;
  // A number after left-to-right letters (or at the start of a left-to-right paragraph) is
  // simply part of that left-to-right text.
  Kind lastStrong = paragraphKind;
  for (Kind& k : kinds) {
    if (k == Kind::Left || k == Kind::Right) lastStrong = k;
    if (k == Kind::Number && lastStrong == Kind::Left) k = Kind::Left;
  }
  return kinds;
}

void resolveNeutrals(std::vector<Kind>& kinds, Kind paragraphKind) {
  std::size_t i = 0;
  while (i < kinds.size()) {
    if (kinds[i] != Kind::Neutral) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < kinds.size() && kinds[end] == Kind::Neutral) ++end;
    const Kind before = i == 0 ? paragraphKind : strongForNeutrals(kinds[i - 1]);
    const Kind after = end == kinds.size() ? paragraphKind : strongForNeutrals(kinds[end]);
    const Kind resolved = before == after ? before : paragraphKind;
    std::fill(kinds.begin() + static_cast<std::ptrdiff_t>(i),
              kinds.begin() + static_cast<std::ptrdiff_t>(end), resolved);
    i = end;
  }
}

bool isWhitespace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

}  // namespace

bool isRightToLeftLetter(char32_t c) {
  if (isDigit(c) || c == 0x060C || c == 0x061B) return false;
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

BidiParagraph resolveBidi(std::u32string_view paragraph) {
  BidiParagraph out;
  for (char32_t c : paragraph) {
    const Kind k = kindOf(c);
    if (k == Kind::Left || k == Kind::Right) {
      out.rightToLeft = k == Kind::Right;
      break;
    }
  }
  const Kind paragraphKind = out.rightToLeft ? Kind::Right : Kind::Left;
  std::vector<Kind> kinds = classify(paragraph, paragraphKind);
  resolveNeutrals(kinds, paragraphKind);
  out.levels.resize(paragraph.size(), 0);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    switch (kinds[i]) {
      case Kind::Left: out.levels[i] = out.rightToLeft ? 2 : 0; break;
      case Kind::Right: out.levels[i] = 1; break;
      default: out.levels[i] = 2; break;  // numbers: left to right inside either direction
    }
  }
  return out;
}

std::vector<DirectionRun> visualRuns(std::u32string_view paragraph, const BidiParagraph& bidi,
                                     std::size_t begin, std::size_t end) {
  end = std::min(end, paragraph.size());
  std::vector<std::uint8_t> levels(bidi.levels.begin() + static_cast<std::ptrdiff_t>(begin),
                                   bidi.levels.begin() + static_cast<std::ptrdiff_t>(end));
  // Trailing spaces of a line sit at the paragraph's edge, whatever surrounds them.
  const std::uint8_t paragraphLevel = bidi.rightToLeft ? 1 : 0;
  for (std::size_t i = levels.size(); i > 0 && isWhitespace(paragraph[begin + i - 1]); --i)
    levels[i - 1] = paragraphLevel;

  struct LevelRun {
    DirectionRun run;
    std::uint8_t level = 0;
  };
  std::vector<LevelRun> runs;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (runs.empty() || runs.back().level != levels[i])
      runs.push_back({{begin + i, 0, (levels[i] & 1) != 0}, levels[i]});
    ++runs.back().run.length;
  }
  if (runs.empty()) return {};
  std::uint8_t highest = 0;
  std::uint8_t lowestOdd = 255;
  for (const LevelRun& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
  }
  // From the highest level down to the lowest odd one, reverse every stretch at that level or
  // above; each run's own characters are ordered by the shaper in its direction.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    std::size_t i = 0;
    while (i < runs.size()) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      std::size_t stretchEnd = i;
      while (stretchEnd < runs.size() && runs[stretchEnd].level >= level) ++stretchEnd;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(stretchEnd));
      i = stretchEnd;
    }
  }
  std::vector<DirectionRun> out;
  out.reserve(runs.size());
  for (const LevelRun& r : runs) out.push_back(r.run);
  return out;
}

std::vector<DirectionRun> directionRuns(std::u32string_view line) {
  return visualRuns(line, resolveBidi(line), 0, line.size());
}

}  // namespace pelloran
