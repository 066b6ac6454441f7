/*
 * Lays out a styled UTF-8 text and draws it into one image. The text becomes code points with a
 * parallel list of colours, is normalized, and goes to a Layout, which picks a face for each
 * character, resolves directions for each paragraph, wraps it into lines of pieces and finally
 * blends the pieces at their baselines. The text, colours and faces share one index, so characters
 * may be removed only before the faces are assigned. Wrapping and drawing measure pieces through
 * the same FontLibrary, so both work with the same widths.
 */
#include "engine/text/font_rasterizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/bidi.h"
#include "engine/text/font_library.h"
#include "engine/text/image_ops.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

namespace pelloran {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == 0x3000 || c == 0xA0; }

bool isKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }

// Decides where lines may wrap: next to these characters no space is needed. Hangul syllables are
// outside the ranges and so wrap at spaces.
bool isCjk(char32_t c) {
  return isKana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation a line may not start with, and openers it may not end with.
bool noBreakBefore(char32_t c) {
  // The ASCII closers matter beside CJK text, where a break would otherwise be allowed, as between
  // 日 and a closing bracket.
  constexpr std::u32string_view kClosers = U"、。，．！？）」』】〕ー…・：；％,.!?:;)]}";
  return kClosers.find(c) != std::u32string_view::npos;
}
bool noBreakAfter(char32_t c) {
  constexpr std::u32string_view kOpeners = U"（「『【〔([{";
  return kOpeners.find(c) != std::u32string_view::npos;
}

bool isMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F);
}

// Characters that should stay in the font of the text around them when it has them.
bool followsNeighbour(char32_t c) {
  // Staying with the neighbour keeps pieces long, so the shaper sees whole stretches. ASCII
  // letters and digits are left out and get their own search. The test for c < 0x80 must come
  // first, as isalnum is undefined for large values.
  return isMark(c) || isSpace(c) || (c < 0x80 && !std::isalnum(static_cast<int>(c))) ||
         (c >= 0x2000 && c <= 0x206F) || c == 0x060C || c == 0x061B || c == 0x061F;
}

// Invisible characters are never counted as missing glyphs.
bool isInvisible(char32_t c) { return c < 0x20 || isSpace(c) || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF; }

// Japanese text (it has kana) takes the Japanese forms of shared ideographs, any other text
// the Simplified Chinese ones.
std::string_view cjkLanguage(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), isKana) ? "ja" : "zh";
}

// A stretch with one face, direction and colour. start counts from the beginning of the whole
// text, not of the paragraph; x counts from the line's left edge and is set with width by
// measurePieces().
struct Piece {
  std::size_t start = 0;
  std::size_t length = 0;
  int face = 0;
  bool rightToLeft = false;
  Color color{};
  int x = 0;
  int width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
};

// Serves one run() only: the faces must be assigned before any pieces are cut, and lines must hold
// at least one entry before draw(). It keeps references to the fonts and the style, which have to
// outlive it.
class Layout {
 public:
  Layout(FontLibrary& f, const TextStyle& s, RichText r) : fonts(f), style(s), rich(std::move(r)) {}

  TextImage run() {
    TextImage image;
    if (rich.text.empty()) return image;
    primary = firstAvailableFace();
    assignFaces(image.missingGlyphs);
    std::size_t start = 0;
    // With <= a text ending in a line break gets a last empty line: "a\n" makes two lines.
    while (start <= rich.text.size()) {
      std::size_t end = rich.text.find(U'\n', start);
      if (end == std::u32string::npos) end = rich.text.size();
      layParagraph(start, end);
      start = end + 1;
    }
    image.lineCount = static_cast<int>(lines.size());
    image.pixels = draw();
    return image;
  }

 private:
  int firstAvailableFace() {
    for (int face = 0; face < fonts.faceCount(); ++face)
      if (fonts.available(face, style.bold)) return face;
    return 0;
  }

  void assignFaces(int& missing) {
    const std::string_view language = cjkLanguage(rich.text);
    // A character no face provides keeps the primary face, whose missing-glyph box is then drawn
    // for it.
    faces.assign(rich.text.size(), primary);
    for (std::size_t i = 0; i < rich.text.size(); ++i) {
      const char32_t c = rich.text[i];
      if (c == U'\n') continue;
      if (i > 0 && rich.text[i - 1] != U'\n' && followsNeighbour(c) && fonts.provides(faces[i - 1], style.bold, c)) {
        faces[i] = faces[i - 1];
        continue;
      }
      const int face = fonts.faceFor(c, style.bold, language);
      if (face >= 0) {
        faces[i] = face;
      } else if (!isInvisible(c)) {
        ++missing;
      }
    }
  }

  // Splits a stretch of one paragraph into pieces of one face, direction and colour, in
  // visual order.
  std::vector<Piece> pieces(std::u32string_view paragraph, std::size_t offset, const BidiParagraph& bidi,
                            std::size_t begin, std::size_t end) const {
    std::vector<Piece> out;
    for (const DirectionRun& run : visualRuns(paragraph, bidi, begin, end)) {
      std::vector<Piece> inRun;
      for (std::size_t i = run.start; i < run.start + run.length; ++i) {
        const std::size_t at = offset + i;
        const bool sameAsLast = !inRun.empty() && inRun.back().face == faces[at] && inRun.back().color == rich.colors[at];
        if (!sameAsLast) inRun.push_back({at, 0, faces[at], run.rightToLeft, rich.colors[at]});
        ++inRun.back().length;
      }
      // Pieces were cut in reading order, so in a right-to-left run the first belongs rightmost: a
      // run of 5 from index 4 with a new colour at 7 gives 4-6 and 7-8, placed as 7-8 and then
      // 4-6. Characters inside a piece stay in reading order for the shaper.
      if (run.rightToLeft) std::reverse(inRun.begin(), inRun.end());
      out.insert(out.end(), inRun.begin(), inRun.end());
    }
    return out;
  }

  int measurePieces(std::vector<Piece>& list) const {
    int x = 0;
    for (Piece& p : list) {
      p.x = x;
      p.width = fonts.measure(p.face, style.bold, style.pixelSize, p.rightToLeft, pieceText(p));
      x += p.width;
    }
    return x;
  }

  std::string pieceText(const Piece& p) const {
    return encodeUtf8(std::u32string_view(rich.text).substr(p.start, p.length));
  }

  // A line may break before position i of the paragraph.
  static bool canBreakBefore(std::u32string_view paragraph, std::size_t i) {
    // Needs 0 < i < paragraph.size(); the caller starts at 1 and checks the upper end first.
    const char32_t before = paragraph[i - 1];
    const char32_t here = paragraph[i];
    // Breaks fall after a row of spaces, never inside it, so the spaces end the earlier line and
    // trimEnd() drops them.
    if (isSpace(here)) return false;
    if (isSpace(before)) return true;
    if (!isCjk(before) && !isCjk(here)) return false;
    return !noBreakBefore(here) && !noBreakAfter(before);
  }

  static std::size_t trimEnd(std::u32string_view paragraph, std::size_t begin, std::size_t end) {
    while (end > begin && isSpace(paragraph[end - 1])) --end;
    return end;
  }

  // Cuts and measures the candidate line afresh, since visual order and shaping depend on where it
  // ends. Trailing spaces take no room.
  int widthOf(std::u32string_view paragraph, std::size_t offset, const BidiParagraph& bidi, std::size_t begin,
              std::size_t end) const {
    std::vector<Piece> list = pieces(paragraph, offset, bidi, begin, trimEnd(paragraph, begin, end));
    return measurePieces(list);
  }

  void layParagraph(std::size_t start, std::size_t end) {
    const std::u32string_view paragraph = std::u32string_view(rich.text).substr(start, end - start);
    // Resolved over the whole paragraph before wrapping, because the direction of a character can
    // depend on text that lands on another line.
    const BidiParagraph bidi = resolveBidi(paragraph);
    std::size_t lineBegin = 0;
    if (style.wrapWidth > 0) {
      std::size_t lastFit = 0;
      for (std::size_t i = 1; i <= paragraph.size(); ++i) {
        if (i < paragraph.size() && !canBreakBefore(paragraph, i)) continue;
        // Greedy: with a wrap width of 100, words of 40 and spaces of 10, three words measure 40,
        // 90 and 140, so the line ends after the second. The second condition accepts a line's
        // first stretch at any width, so an overlong word overflows instead of leaving an empty
        // line.
        if (widthOf(paragraph, start, bidi, lineBegin, i) <= style.wrapWidth || lastFit <= lineBegin) {
          lastFit = i;
          continue;
        }
        addLine(paragraph, start, bidi, lineBegin, lastFit);
        lineBegin = lastFit;
        lastFit = i;
      }
    }
    // Adds what remains after the last break; an empty paragraph comes here too and becomes a
    // blank line.
    addLine(paragraph, start, bidi, lineBegin, paragraph.size());
  }

  void addLine(std::u32string_view paragraph, std::size_t offset, const BidiParagraph& bidi, std::size_t begin,
               std::size_t end) {
    Line line;
    line.pieces = pieces(paragraph, offset, bidi, begin, trimEnd(paragraph, begin, end));
    line.width = measurePieces(line.pieces);
    lines.push_back(std::move(line));
  }

  FontMetrics lineMetrics(const Line& line) const {
    // Starting from the primary face gives a blank line its height. lineSkip stays that of the
    // primary face.
    FontMetrics m = fonts.metrics(primary, style.bold, style.pixelSize);
    for (const Piece& p : line.pieces) {
      const FontMetrics pm = fonts.metrics(p.face, style.bold, style.pixelSize);
      m.ascent = std::max(m.ascent, pm.ascent);
      m.descent = std::max(m.descent, pm.descent);
    }
    return m;
  }

  Image draw() const {
    const FontMetrics base = fonts.metrics(primary, style.bold, style.pixelSize);
    // Baselines are evenly spaced whatever fallback fonts a line uses: a skip of 25 at spacing 1.2
    // gives 30. With a first ascent of 20 and a last descent of 5, three lines have baselines 20,
    // 50 and 80 and a height of 85.
    const int step = std::max(1, static_cast<int>(std::lround(base.lineSkip * style.lineSpacing)));
    const int firstBaseline = lineMetrics(lines.front()).ascent;
    const int lastBaseline = firstBaseline + step * static_cast<int>(lines.size() - 1);
    const int height = std::max(1, lastBaseline + lineMetrics(lines.back()).descent);
    int width = 1;
    for (const Line& line : lines) width = std::max(width, line.width);
    Image out = blankImage(width, height);
    const int place = horizontalPlace(style.alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      const int x0 = place < 0 ? 0 : place == 0 ? (width - line.width) / 2 : width - line.width;
      const int baseline = firstBaseline + step * static_cast<int>(i);
      for (const Piece& p : line.pieces) {
        const std::string text = pieceText(p);
        if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) continue;
        const Image glyphs = fonts.renderRun(p.face, style.bold, style.pixelSize, p.rightToLeft, text);
        // A run's image begins at its own face's ascent, so that is what is subtracted: baseline
        // 50 and ascent 22 put the top at 28, and mixed fonts share the baseline.
        const int top = baseline - fonts.metrics(p.face, style.bold, style.pixelSize).ascent;
        blendImage(out, glyphs, x0 + p.x, top, p.color);
      }
    }
    return out;
  }

  FontLibrary& fonts;
  const TextStyle& style;
  RichText rich;
  int primary = 0;
  std::vector<int> faces;
  std::vector<Line> lines;
};

RichText plainText(std::string_view utf8, Color color) {
  RichText r;
  r.text = decodeUtf8(utf8);
  r.colors.assign(r.text.size(), color);
  return r;
}

// Carriage returns vanish and tabs become spaces, so stored texts from any editor lay out alike.
void normalize(RichText& r) {
  // Compacts in place; out never passes i, so nothing unread is overwritten. Colours move along
  // with their characters to keep the two lists parallel.
  std::size_t out = 0;
  for (std::size_t i = 0; i < r.text.size(); ++i) {
    if (r.text[i] == U'\r') continue;
    r.text[out] = r.text[i] == U'\t' ? U' ' : r.text[i];
    r.colors[out] = r.colors[i];
    ++out;
  }
  r.text.resize(out);
  r.colors.resize(out);
}

}  // namespace

TextImage FontRasterizer::rasterize(std::string_view utf8, const TextStyle& style) const {
  RichText rich = style.richText ? parseRichText(utf8, style.color) : plainText(utf8, style.color);
  normalize(rich);
  // The font library takes a size of 0 as "keep the current one", so sizes that are not positive
  // end here.
  if (style.pixelSize <= 0) return {};
  return Layout(fonts, style, std::move(rich)).run();
}

}  // namespace pelloran
