/*
 * Checks the text notation that tunes are written in. A melody line and a chord progression are
 * both read left to right from a start beat, each entry beginning where the one before ended;
 * chords also take a lowest pitch to be voiced from.
 */
#include "tools/soundmaker/score.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelloran::soundmaker {
namespace {

TEST(ScoreNotation, LinesReadNamesOctavesAccidentalsRestsAndLengths) {
  const std::vector<Note> notes = phrase(8, "C4:1 F#5:.5 r:1.5 Bb3:2 A4:.25");
  ASSERT_EQ(notes.size(), 4u);
  // The rest yields no note but still takes time: F# ends at 9.5, the rest adds 1.5, and Bb3
  // starts at 11.
  const Note expected[] = {{8.0, 1.0, 60}, {9.0, 0.5, 78}, {11.0, 2.0, 58}, {13.0, 0.25, 69}};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].beat, expected[i].beat) << i;
    EXPECT_EQ(notes[i].length, expected[i].length) << i;
    EXPECT_EQ(notes[i].pitch, expected[i].pitch) << i;
  }
}

TEST(ScoreNotation, ChordsAreVoicedUpwardsFromTheLowestNoteOverTheirRoot) {
  struct Case {
    const char* chord;
    std::vector<int> pitches;
    int root;
  };
  // Voiced from G3 (55): every chord's notes at or above it, its bass an octave below.
  const Case cases[] = {
      {"C:4", {60, 64, 67}, 48},       {"Am:4", {57, 60, 64}, 45},
      {"G7:4", {55, 59, 62, 65}, 43},  {"Fmaj7:4", {65, 69, 72, 76}, 53},
      {"Dm7:4", {62, 65, 69, 72}, 50}, {"Csus4:4", {60, 65, 67}, 48},
      {"Bbsus2:4", {58, 60, 65}, 46},  {"G/B:4", {55, 59, 62}, 47},
      {"Bdim:4", {59, 62, 65}, 47},    {"Cadd9:4", {60, 64, 67, 74}, 48},
  };
  // F at 53 lies under the floor of 55, so Fmaj7 starts at 65 with its bass at 53. In G/B the
  // slash changes only the bass, to B at 47.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chord);
    const std::vector<Chord> chords = progression(4, c.chord, 55);
    ASSERT_EQ(chords.size(), 1u);
    EXPECT_EQ(chords[0].beat, 4.0);
    EXPECT_EQ(chords[0].length, 4.0);
    EXPECT_EQ(chords[0].pitches, c.pitches);
    EXPECT_EQ(chords[0].root, c.root);
  }
  const std::vector<Chord> two = progression(0, "D:8 Eb:2", 50);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].beat, 8.0);
  EXPECT_EQ(two[1].length, 2.0);
}

}  // namespace
}  // namespace pelloran::soundmaker
