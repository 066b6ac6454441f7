/*
 * Parses small JSON texts into sets of takes and draws from them with next(), which returns a
 * file, a pitch and a gain for one play. The draws must vary within the spread given, yet come out
 * the same for two objects parsed from the same text. Names without a set pass through unchanged,
 * and malformed text must yield an error and no set.
 */
#include "engine/audio/clip_variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace pelloran {
namespace {

constexpr const char* kTwoSets = R"({
  "hit.wav": {"files": ["hit_1.wav", "hit_2.wav", "hit_3.wav"], "pitchCents": 50, "volumeDb": 3},
  "one.wav": {"files": ["one_a.wav"]}
})";

ClipVariants parsed(const char* text) {
  std::string error;
  ClipVariants v = ClipVariants::parse(text, error);
  EXPECT_EQ(error, "");
  return v;
}

TEST(ClipVariants, TakesChangeEveryTimeAndStrayOnlyAsFarAsAllowed) {
  ClipVariants variants = parsed(kTwoSets);
  std::set<std::string> heard;
  // Empty at first, so the first take always differs from it.
  std::string last;
  std::set<float> pitches;
  for (int i = 0; i < 200; ++i) {
    const ClipVariants::Take take = variants.next("hit.wav");
    EXPECT_NE(take.file, last) << "the same take twice running, at play " << i;
    last = take.file;
    heard.insert(take.file);
    pitches.insert(take.pitch);
    // Turns the pitch factor back into cents: 50 cents up is 2^(50/1200) = 1.029. The small margin
    // covers float rounding.
    const double cents = 1200.0 * std::log2(take.pitch);
    EXPECT_LE(std::fabs(cents), 50.0 + 1e-3);
    const double db = 20.0 * std::log10(take.gain);
    // The volume spread only ever lowers a take: 3 dB allows gains from about 0.708 up to 1.
    EXPECT_LE(db, 0.0);
    EXPECT_GE(db, -3.0 - 1e-4);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"hit_1.wav", "hit_2.wav", "hit_3.wav"}));
  EXPECT_GT(pitches.size(), 150u) << "the pitch strays differently each time";
}

TEST(ClipVariants, EveryEngineDrawsTheSameTakes) {
  ClipVariants a = parsed(kTwoSets);
  ClipVariants b = parsed(kTwoSets);
  for (int i = 0; i < 50; ++i) {
    // Compared exactly, in order: the draws may depend on the text and on earlier draws, but not
    // on a clock or a seed of the process.
    const ClipVariants::Take x = a.next("hit.wav");
    const ClipVariants::Take y = b.next("hit.wav");
    EXPECT_EQ(x.file, y.file);
    EXPECT_EQ(x.pitch, y.pitch);
    EXPECT_EQ(x.gain, y.gain);
  }
}

TEST(ClipVariants, ASoundWithoutTakesOrASingleTakePlaysAsGiven) {
  ClipVariants variants = parsed(kTwoSets);
  const ClipVariants::Take plain = variants.next("click.wav");
  EXPECT_EQ(plain.file, "click.wav");
  EXPECT_EQ(plain.pitch, 1.0f);
  EXPECT_EQ(plain.gain, 1.0f);
  for (int i = 0; i < 3; ++i) {
    const ClipVariants::Take only = variants.next("one.wav");
    // The rule against repeating a take cannot hold for a set of one, so the same file comes back
    // each time.
    EXPECT_EQ(only.file, "one_a.wav");
    EXPECT_EQ(only.pitch, 1.0f) << "no spread given: none";
    EXPECT_EQ(only.gain, 1.0f);
  }
}

TEST(ClipVariants, ABrokenFileGivesNoVariantsAndSaysWhy) {
  // Wrong top-level type, no files, a path leading out of the folder, a negative spread, a number
  // too large for a double, text for a number, an entry that is no object, and text that is not
  // JSON.
  const char* broken[] = {
      "[1, 2]",
      "{\"a.wav\": {\"files\": []}}",
      "{\"a.wav\": {\"files\": [\"../outside.wav\"]}}",
      "{\"a.wav\": {\"files\": [\"a_1.wav\"], \"pitchCents\": -5}}",
      "{\"a.wav\": {\"files\": [\"a_1.wav\"], \"volumeDb\": 1e400}}",
      "{\"a.wav\": {\"files\": [\"a_1.wav\"], \"pitchCents\": \"many\"}}",
      "{\"a.wav\": 3}",
      "{not json",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    std::string error;
    ClipVariants v = ClipVariants::parse(text, error);
    EXPECT_NE(error, "");
    EXPECT_FALSE(v.has("a.wav"));
  }
}

}  // namespace
}  // namespace pelloran
