/*
 * Checks the text path from source string to pixels: markup becomes characters with one colour
 * each, mixed-direction text is split into runs in screen order, a font face is chosen per
 * character, and the result is drawn into an image or fetched from a cache. Parsing and direction
 * tests call free functions, while the drawing tests share a fixture holding a log, a font library
 * and a rasterizer. The font tests use fonts installed on the machine, so they need those
 * packages. Sizes that vary with the font are checked as bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/bidi.h"
#include "engine/text/font_library.h"
#include "engine/text/font_rasterizer.h"
#include "engine/text/image_ops.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_cache.h"
#include "engine/text/utf8.h"

namespace pelloran {
namespace {

// The game's "Level Cleared" title and a water hint in each of its thirteen languages, plus the
// arrow characters the hints use.
const std::vector<std::string> kLanguageTexts = {
    "Level Cleared",       "Niveau effacé",        "نجاح المستوى",      "Niveau gewist",
    "Level abgeschlossen", "Livello finito",       "レベルクリア",      "Poziom wyczyszczone",
    "Nível concluído",     "Уровень очищен",       "Nivel completado",  "Seviye tamamlandı",
    "等级完成",            "¡Felicitaciones! \n Has despejado todos los niveles",
    "おめでとう！\n フォレストワールドのす", "Şişeler suya düşmemelidir\n                    ↓↓↓",
    "يجب ألا تقع الزجاجات في الماء\n ↓↓", "Бутылки не должны падать в воду", "恭喜！\n所有森林\n水平都完成了",
    "Ukończyłeś wszystkie poziomy Leśnego świata.", "← → ↑ ↓ ⬅ ➡ ⬆ ⬇",
};

// Member order matters here: the library takes the log and the rasterizer takes the library, and
// C++ builds members in the order they are declared and destroys them in reverse.
class TextTest : public ::testing::Test {
 protected:
  TextTest() { log.setEchoToStderr(false); }
  Log log;
  FontLibrary fonts{FontSettings::defaults(), log};
  FontRasterizer rasterizer{fonts};
};

// Counts pixels with alpha above 64, so the faint edges of smoothed glyphs don't pass for ink. An
// image of zero width or height gives 0.
int inkPixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += alphaAt(image, x, y) > 64 ? 1 : 0;
  return count;
}

TEST(RichTextTest, ColourTagsNestAndBadTagsStayText) {
  const Color white{1, 1, 1, 1};
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  struct Case {
    std::string source;
    std::u32string text;
    // One colour per character of the text left after parsing, not per byte of the source: the é
    // case is two bytes in UTF-8 but expects a single colour.
    std::vector<Color> colors;
  };
  // A tag that isn't understood is kept letter by letter in the base colour, so the expected count
  // is the length of the whole source: "<color=nope>" is 12 characters and the x makes 13. An
  // opening tag without a closing one still colours the rest of the text.
  const std::vector<Case> cases = {
      {"ab", U"ab", {white, white}},
      {"a<color=#ff0000>b</color>c", U"abc", {white, red, white}},
      {"<color=red>a<color=blue>b</color>c</color>", U"abc", {red, blue, red}},
      {"<color=\"Blue\">x</color>", U"x", {blue}},
      {"<color=nope>x", U"<color=nope>x", std::vector<Color>(13, white)},
      {"x</color>", U"x</color>", std::vector<Color>(9, white)},
      {"<color=#ff0000", U"<color=#ff0000", std::vector<Color>(14, white)},
      {"<color=#0000ff>é", U"é", {blue}},
  };
  for (const Case& c : cases) {
    const RichText parsed = parseRichText(c.source, white);
    EXPECT_EQ(parsed.text, c.text) << c.source;
    EXPECT_EQ(parsed.colors, c.colors) << c.source;
  }
  const RichText faded = parseRichText("<color=#ff000080>x</color>", Color{1, 1, 1, 0.5f});
  // The tag's alpha multiplies the base alpha instead of replacing it: hex 80 is 128, so 128/255
  // times 0.5 gives about 0.251.
  EXPECT_NEAR(faded.colors[0].a, 0.5f * 128.0f / 255.0f, 1e-4f);
}

TEST(BidiTest, DigitsInsideArabicStayLeftToRightAndRunsReverse) {
  // "نجاح 2024 المستوى": the number reads left to right, the two words right to left, and the
  // paragraph's runs appear last word first.
  const std::u32string text = decodeUtf8("نجاح 2024 المستوى");
  const std::vector<DirectionRun> runs = directionRuns(text);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[0].rightToLeft);
  EXPECT_EQ(runs[0].start, 9u);  // the space before the last word goes with it
  EXPECT_FALSE(runs[1].rightToLeft);
  EXPECT_EQ(text.substr(runs[1].start, runs[1].length), U"2024");
  EXPECT_TRUE(runs[2].rightToLeft);
  EXPECT_EQ(runs[2].start, 0u);
  // Four letters at 0 to 3 plus the space at 4. The number fills 5 to 8, which leaves the second
  // space at 9 to open the last word's run.
  EXPECT_EQ(runs[2].length, 5u);

  // A Latin paragraph keeps its order; an Arabic word followed by a number inside it puts the
  // number to the word's left.
  const std::u32string mixed = decodeUtf8("Level نجاح 3");
  const std::vector<DirectionRun> mixedRuns = directionRuns(mixed);
  ASSERT_EQ(mixedRuns.size(), 3u);
  EXPECT_EQ(mixed.substr(mixedRuns[0].start, mixedRuns[0].length), U"Level ");
  EXPECT_EQ(mixed.substr(mixedRuns[1].start, mixedRuns[1].length), U"3");
  EXPECT_TRUE(mixedRuns[2].rightToLeft);

  // Digits and a comma inside Latin text cause no change of direction, so the line stays in one
  // piece.
  EXPECT_EQ(directionRuns(decodeUtf8("Level 12, done")).size(), 1u);
  const std::vector<DirectionRun> arabic = directionRuns(decodeUtf8("فشل المستوى"));
  ASSERT_EQ(arabic.size(), 1u);
  EXPECT_TRUE(arabic[0].rightToLeft);
}

TEST(BidiTest, ArabicWithNumbersAndLatinReadsInTheRightOrder) {
  // An Arabic sentence holding a decimal number, a percentage and a Latin word: each number
  // stays one left-to-right run, the Latin word another, and the sentence reads right to left.
  const std::u32string text = decodeUtf8("المستوى 3.5 من 100% Pelloran");
  const std::vector<DirectionRun> runs = directionRuns(text);
  std::vector<std::u32string> pieces;
  for (const DirectionRun& run : runs) pieces.push_back(text.substr(run.start, run.length));
  // From left to right on screen: the Latin word, the percent sign with its space, 100, the word
  // between the numbers, 3.5, and the sentence's first word. The check stops the test here because
  // the lines below index up to 5.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(pieces[0], U"Pelloran");
  EXPECT_FALSE(runs[0].rightToLeft);
  EXPECT_EQ(pieces[1], U"% ");  // a percent sign after Arabic digits stays with the sentence
  EXPECT_EQ(pieces[2], U"100");
  EXPECT_EQ(pieces[4], U"3.5");
  EXPECT_TRUE(runs[5].rightToLeft);
  EXPECT_EQ(runs[5].start, 0u);
  // Line by line: the second line of a wrapped paragraph keeps the paragraph's direction.
  const BidiParagraph paragraph = resolveBidi(text);
  EXPECT_TRUE(paragraph.rightToLeft);
  // Index 12 is the first letter of the word after 3.5. Taken alone, this tail must still put its
  // Latin word leftmost, which follows from the direction stored in the paragraph.
  const std::vector<DirectionRun> tail = visualRuns(text, paragraph, 12, text.size());
  ASSERT_FALSE(tail.empty());
  EXPECT_EQ(text.substr(tail.front().start, tail.front().length), U"Pelloran");
}

TEST(FontSettingsTest, FamiliesAreFoundByNameAndLanguageAndAMissingOneNamesItsPackage) {
  const FontFaceSetting chinese = installedFace("Noto Sans CJK SC", "Hani", "fonts-noto-cjk", "zh", "zh-cn");
  const FontFaceSetting japanese = installedFace("Noto Sans CJK JP", "Hani", "fonts-noto-cjk", "ja", "ja");
  // Without this check two failed lookups would give equal empty paths and the comparison below
  // would pass for nothing.
  ASSERT_FALSE(chinese.regularPath.empty());
  EXPECT_EQ(chinese.regularPath, japanese.regularPath);  // one collection, two faces
  EXPECT_NE(chinese.regularIndex, japanese.regularIndex);
  EXPECT_FALSE(chinese.boldPath.empty());
  // A family found without a bold file leaves boldPath empty, which is a normal result and not a
  // failed lookup.
  EXPECT_TRUE(installedFace("Noto Sans Symbols 2", "Zyyy", "fonts-noto-core").boldPath.empty());

  FontSettings settings = FontSettings::defaults();
  // The absent family goes in front, so it holds index 0. A result above 0 for 'a' then shows that
  // the search went past it and still found a face; a negative result would mean no face at all.
  settings.faces.insert(settings.faces.begin(), installedFace("Pelloran Missing Sans", "Latn", "fonts-pelloran-none"));
  EXPECT_TRUE(settings.faces.front().regularPath.empty());
  Log log;
  log.setEchoToStderr(false);
  FontLibrary fonts(settings, log);
  EXPECT_GT(fonts.faceFor(U'a', false, ""), 0);
  EXPECT_TRUE(log.contains("font 'Pelloran Missing Sans' is not installed (Debian package fonts-pelloran-none)"));
}

TEST_F(TextTest, EveryCharacterOfTheThirteenLanguagesHasARealGlyph) {
  for (const std::string& text : kLanguageTexts) {
    const std::u32string chars = decodeUtf8(text);
    // Han characters are shared by Chinese and Japanese but drawn differently, so the lookup takes
    // a language. The two kana tested here pick out the Japanese entries, and the remaining texts
    // pass "zh" whatever their language.
    const std::string_view language = text.find("お") != std::string::npos || text.find("レ") != std::string::npos ? "ja" : "zh";
    for (char32_t c : chars) {
      // Spaces and line breaks have no ink to compare with the box.
      if (c == U' ' || c == U'\n') continue;
      const int face = fonts.faceFor(c, false, language);
      ASSERT_GE(face, 0) << "no font has U+" << std::hex << static_cast<unsigned>(c) << " of " << text;
      const Image glyph = fonts.renderGlyph(face, false, 32, c);
      // The box comes from the same face at the same size, so an identical bitmap means the face
      // has no glyph of its own for this character.
      const Image missing = fonts.renderMissingGlyph(face, false, 32);
      // An empty image would differ from the box and slip through the comparison below.
      ASSERT_FALSE(glyph.rgba.empty());
      const bool sameAsBox = glyph.width == missing.width && glyph.height == missing.height && glyph.rgba == missing.rgba;
      EXPECT_FALSE(sameAsBox) << "U+" << std::hex << static_cast<unsigned>(c) << " draws as a missing-glyph box";
    }
    // Both weights are drawn because a face may lack a bold file, as the symbols family does.
    for (bool bold : {false, true}) {
      TextStyle style;
      style.pixelSize = 28;
      style.bold = bold;
      const TextImage image = rasterizer.rasterize(text, style);
      EXPECT_EQ(image.missingGlyphs, 0) << text;
      EXPECT_GT(inkPixels(image.pixels), 20) << text;
    }
  }
  // The streamed message is evaluated only when the expectation fails, and then the log has at
  // least one line, so front() is valid.
  EXPECT_FALSE(log.contains("missing")) << log.lines().front();
}

TEST_F(TextTest, AnUnknownCharacterIsCountedAsMissing) {
  // \U takes exactly eight hex digits, so the b after it is a separate letter. U+10FFFD is a
  // private-use code point, which ordinary fonts leave empty, while a and b are found: one missing
  // glyph.
  const TextImage image = rasterizer.rasterize("a\U0010FFFDb", TextStyle{});
  EXPECT_EQ(image.missingGlyphs, 1);
}

TEST_F(TextTest, ArabicLettersAreJoined) {
  // Joined forms are narrower than the same letters standing alone; unshaped text would measure
  // the sum of the isolated forms.
  const int arabic = fonts.faceFor(U'ن', false, "");
  const std::u32string word = U"نجاح";
  int isolated = 0;
  // Each letter is measured in a call of its own, so it has no neighbour to join.
  for (char32_t c : word) isolated += fonts.measure(arabic, false, 40, true, encodeUtf8(std::u32string(1, c)));
  const int joined = fonts.measure(arabic, false, 40, true, encodeUtf8(word));
  // The margin of 10 pixels keeps rounding of the four separate widths from passing as joining.
  EXPECT_LT(joined, isolated - 10);
}

TEST_F(TextTest, LineBreaksWrappingAlignmentAndSpacing) {
  TextStyle style;
  style.pixelSize = 20;
  EXPECT_EQ(rasterizer.rasterize("one\ntwo\nthree", style).lineCount, 3);
  EXPECT_EQ(rasterizer.rasterize("Has despejado todos los niveles", style).lineCount, 1);

  style.wrapWidth = 120;
  const TextImage wrapped = rasterizer.rasterize("Has despejado todos los niveles del mundo", style);
  EXPECT_GE(wrapped.lineCount, 3);
  EXPECT_LE(wrapped.pixels.width, 120);
  // No spaces in Japanese: it still wraps, between characters.
  const TextImage japanese = rasterizer.rasterize("べてのレベルがクリアされました", style);
  EXPECT_GE(japanese.lineCount, 2);
  EXPECT_LE(japanese.pixels.width, 120);

  // Zero turns wrapping off, so the image is as wide as its longest line and the short first line
  // has room to move.
  style.wrapWidth = 0;
  style.alignment = TextAlignment::UpperRight;
  const TextImage right = rasterizer.rasterize("a\nwide line", style);
  int rightmostInkOfFirstLine = 0;
  // The upper half of a two-line image holds the first line. Its lone "a" must have ink in the
  // last quarter of the width; aligned left, it would sit near x = 0.
  for (int y = 0; y < right.pixels.height / 2; ++y)
    for (int x = 0; x < right.pixels.width; ++x)
      if (alphaAt(right.pixels, x, y) > 64) rightmostInkOfFirstLine = std::max(rightmostInkOfFirstLine, x);
  EXPECT_GT(rightmostInkOfFirstLine, right.pixels.width * 3 / 4);

  style.alignment = TextAlignment::UpperLeft;
  const int single = rasterizer.rasterize("a\nb", style).pixels.height;
  style.lineSpacing = 2.0f;
  const int doubled = rasterizer.rasterize("a\nb", style).pixels.height;
  // Two lines have one gap between them, so doubling the spacing adds one line skip to the height,
  // give or take 2 pixels of rounding.
  EXPECT_NEAR(doubled - single, fonts.metrics(0, false, 20).lineSkip, 2);
}

TEST_F(TextTest, ColourTagsColourTheirGlyphs) {
  TextStyle style;
  style.pixelSize = 30;
  // The tags take no room and the four letters are equally wide, so the colour changes at the
  // middle of the image. Each count below accepts its colour on its own half.
  const TextImage image = rasterizer.rasterize("<color=#ff0000>II</color><color=#0000ff>II</color>", style);
  int redLeft = 0;
  int blueRight = 0;
  for (int y = 0; y < image.pixels.height; ++y)
    for (int x = 0; x < image.pixels.width; ++x) {
      const Color c = image.pixels.pixel(x, y);
      if (c.a < 0.5f) continue;
      if (x < image.pixels.width / 2 && c.r > 0.9f && c.b < 0.1f) ++redLeft;
      if (x >= image.pixels.width / 2 && c.b > 0.9f && c.r < 0.1f) ++blueRight;
    }
  EXPECT_GT(redLeft, 20);
  EXPECT_GT(blueRight, 20);
}

TEST_F(TextTest, CacheHitsOnTheSecondDrawAndDropsTheOldest) {
  TextCache cache(rasterizer, 2);
  TextStyle style;
  const auto first = cache.get("Level Cleared", style).image;
  EXPECT_EQ(cache.misses(), 1u);
  EXPECT_EQ(cache.get("Level Cleared", style).image, first);
  EXPECT_EQ(cache.hits(), 1u);

  // The style is part of the key: the same words at another size are a miss.
  style.pixelSize = 30;
  cache.get("Level Cleared", style);
  EXPECT_EQ(cache.misses(), 2u);
  // A third entry in a cache of two pushes out the default-size "Level Cleared", last used before
  // the 30-pixel one was added. Asking for it again is therefore the fourth miss.
  cache.get("Level Failed", style);
  EXPECT_EQ(cache.size(), 2u);
  cache.get("Level Cleared", TextStyle{});  // dropped as least recently used
  EXPECT_EQ(cache.misses(), 4u);
}

TEST(FontSettingsTest, AMissingFontIsLoggedAndSkipped) {
  Log log;
  log.setEchoToStderr(false);
  FontSettings settings = FontSettings::defaults();
  // Here a path is set but no file is there, and the message names the path. An empty path, as in
  // the other missing-font test, gives the message with the package name.
  settings.faces[0].regularPath = "fonts/not-there.ttf";
  FontLibrary fonts(settings, log);
  EXPECT_GT(fonts.faceFor(U'a', false, ""), 0);
  EXPECT_TRUE(log.contains("font 'Noto Sans' is missing at fonts/not-there.ttf"));
}

}  // namespace
}  // namespace pelloran
