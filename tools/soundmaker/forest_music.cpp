// The forest: G major at 96 bpm, warm and woody: marimba arpeggios, a plucked tune, a shaker.
#include "tools/soundmaker/arrangement.h"
#include "tools/soundmaker/music.h"

namespace pelloran::soundmaker {

// Eight four-beat chords in each of five sections fill the 40 bars: 160 beats, or 100 seconds at
// 96 bpm.
Stereo makeForestMusic() {
  Score score(kMusicRate, 96.0, 40, 6.0);
  const Sections chords =
      sections("G:4 Em:4 C:4 D:4 G:4 Em:4 Am:4 D:4", "G:4 Em:4 C:4 D:4 G:4 Em:4 Am:4 D7:4",
               "C:4 D:4 Bm:4 Em:4 Am:4 D:4 G/B:4 D7:4", "Em:4 C:4 G:4 D:4 Em:4 C:4 Am:4 D:4",
               "G:4 Em:4 C:4 D:4 G:4 Em:4 Am:4 D:4", 55);
  // Durations in a melody string add up to 32 beats, as in a chord string, so tune and harmony
  // stay aligned; a changed duration has to be made up within the same string.
  const Lines melody = lines(
      "D5:1.5 B4:.5 D5:1 G5:1 E5:1.5 D5:.5 B4:2 C5:1 E5:1 G5:1.5 E5:.5 F#5:1 E5:1 D5:1 A4:1 "
      "B4:1 D5:1 G5:1 A5:1 B5:1.5 A5:.5 G5:1 E5:1 E5:1 C5:1 A4:1 C5:1 D5:2 F#5:1 A5:.5 F#5:.5",
      "D5:.5 E5:.5 D5:.5 B4:.5 D5:1 G5:1 E5:1 F#5:.5 E5:.5 D5:1 B4:1 C5:.5 D5:.5 E5:1 G5:1 "
      "E5:1 F#5:1.5 E5:.5 D5:1 A4:1 B4:.5 C5:.5 D5:1 G5:1 B5:1 A5:1 G5:.5 E5:.5 G5:2 "
      "E5:1 C5:1 A4:.5 B4:.5 C5:1 D5:2 F#5:1 D5:1",
      "E5:2 G5:1 E5:1 F#5:2 A5:1 F#5:1 D5:1.5 E5:.5 F#5:1 D5:1 B4:3 r:1 "
      "C5:1 E5:1 A5:1.5 G5:.5 F#5:1 E5:1 D5:2 D5:1 G5:1 B5:1 A5:1 A5:4",
      "B4:3 A4:1 G4:4 D5:2 B4:2 A4:4 B4:2 E5:2 G5:2 E5:2 C5:2 E5:2 D5:4");

  Signal& guitar = score.part(0.3, 0.3);
  playLead(guitar, score, melody, guitarVoice, 0.55, 0.4);
  // The flute takes the bridge, then doubles the returning tune an octave up.
  Signal& flute = score.part(-0.25, 0.4);
  playLine(flute, score, melody.bridge, fluteVoice, 0.15);
  playLine(flute, score, shifted(melody.tune, kReturnBeat, 12), fluteVoice, 0.08);

  Signal& marimba = score.part(-0.25, 0.25);
  // Eight steps of half a beat span a four-beat chord; the quiet section below does it with four
  // steps of one beat.
  playBroken(marimba, score, chords.fullBand(), {0, 1, 2, 3, 2, 1, 2, 1}, 0.5, 0, marimbaVoice,
             0.26);
  playBroken(marimba, score, chords.quiet, {0, 2, 3, 2}, 1.0, 0, marimbaVoice, 0.2);

  Signal& pads = score.part(0.0, 0.5);
  const PadDef pad{.attack = 0.9, .release = 1.2, .brightness = 0.25};
  // A chord lasts 2.5 seconds, and the 1.2-second release follows its held length, so it fades
  // beneath the next chord's 0.9-second swell.
  playPads(pads, score, chords.fullBand(), 0.11, pad);
  playPads(pads, score, chords.quiet, 0.16, pad);

  Signal& bass = score.part(0.0, 0.05);
  playBass(bass, score, chords.fullBand(), {{0, 0, 1.5}, {2, 7, 0.9}, {3, 0, 0.9}}, 0.36);
  playBass(bass, score, chords.quiet, {{0, 0, 3.8}}, 0.25);

  // The shaker on the off-beats, a soft drum on one and three from the variation on.
  Signal& shaker = score.part(0.35, 0.12);
  // Sixteen characters make a bar of sixteenths, so the hits at indices 2, 6, 10 and 14 fall
  // halfway between beats. Both percussion parts rest from bar 24 up to 32, the quiet section.
  playDrums(shaker, score, 0, 24, "..o...x...o...X.", addShaker, 0.1, 2000);
  playDrums(shaker, score, 32, 40, "..o...x...o...X.", addShaker, 0.1, 2500);
  Signal& drum = score.part(-0.1, 0.1);
  playDrums(drum, score, 8, 24, "X.......x.......", addDrumLow, 0.22, 2900);
  playDrums(drum, score, 32, 40, "X.......x.....o.", addDrumLow, 0.22, 3100);

  return score.finishLoop({.roomSize = 0.78, .damping = 0.4, .wet = 0.25}, kLoopRmsDb,
                          kLoopCeilingDb);
}

}  // namespace pelloran::soundmaker
