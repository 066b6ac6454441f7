// The menu: C major at 100 bpm, friendly and unhurried, an electric piano over marimba.
#include "tools/soundmaker/arrangement.h"
#include "tools/soundmaker/music.h"

namespace pelloran::soundmaker {

Stereo makeMenuMusic() {
  Score score(kMusicRate, 100.0, 40, 6.0);
  const Sections chords =
      sections("C:4 Am:4 F:4 G:4 C:4 Am:4 Dm:4 G:4", "C:4 Am:4 F:4 G:4 C:4 Am:4 Dm:4 G7:4",
               "F:4 G:4 Em:4 Am:4 Dm:4 G:4 Em:2 A:2 Dm:2 G7:2",
               "Am:4 F:4 C:4 G:4 Am:4 F:4 Dm:4 G:4", "C:4 Am:4 F:4 G:4 C:4 Am:4 Dm:4 G7:4", 55);
  const Lines melody = lines(
      "E5:1 G5:1 C6:1.5 B5:.5 A5:1 G5:1 E5:2 F5:1 A5:1 C6:1 A5:1 G5:1.5 F5:.5 D5:2 "
      "E5:1 G5:1 C6:1 E6:1 D6:1 C6:1 A5:2 F5:1 A5:1 D6:1 C6:1 B5:1 G5:1 D5:1 F5:1",
      "E5:.5 F5:.5 G5:1 C6:1 D6:.5 B5:.5 C6:1 A5:.5 G5:.5 E5:2 F5:.5 G5:.5 A5:1 C6:1 F6:1 "
      "E6:1 D6:1 B5:2 C6:1 G5:.5 A5:.5 G5:1 E5:1 A5:1 C6:1 E6:2 D6:1 C6:.5 A5:.5 F5:1 A5:1 "
      "G5:3 r:1",
      "A5:2 C6:1 A5:1 B5:2 D6:1 B5:1 G5:1.5 A5:.5 B5:1 G5:1 E5:3 r:1 "
      "F5:1 A5:1 D6:1.5 C6:.5 B5:1 A5:1 G5:2 G5:1 E5:1 C#6:2 D6:2 B5:2",
      "E5:3 D5:1 C5:3 A4:1 G4:2 C5:2 D5:4 E5:2 A5:2 G5:2 F5:2 F5:2 A5:2 G5:4");

  Signal& piano = score.part(0.1, 0.35);
  playLead(piano, score, melody, pianoVoice, 0.3, 0.2);
  // The tune's return is doubled an octave up on celesta, a little brighter than the first time.
  Signal& celesta = score.part(0.45, 0.4);
  playLine(celesta, score, shifted(melody.tune, kReturnBeat, 12), celestaVoice, 0.09);
  Signal& flute = score.part(-0.2, 0.45);
  playLine(flute, score, melody.bridge, fluteVoice, 0.16);

  Signal& marimba = score.part(-0.45, 0.3);
  playBroken(marimba, score, chords.fullBand(), {1, 2, 3, 2, 1, 2, 3, 2}, 0.5, 0, marimbaVoice,
             0.11);
  playBroken(marimba, score, chords.quiet, {0, 2, 1, 2}, 1.0, 0, marimbaVoice, 0.08);

  Signal& pads = score.part(0.0, 0.5);
  const PadDef pad{.attack = 0.5, .release = 1.0, .brightness = 0.35};
  playPads(pads, score, chords.fullBand(), 0.2, pad);
  playPads(pads, score, chords.quiet, 0.26, pad);

  Signal& bass = score.part(0.0, 0.05);
  playBass(bass, score, chords.fullBand(), {{0, 0, 1.5}, {2, 7, 1.0}, {3, 12, 0.9}}, 0.32);
  playBass(bass, score, chords.quiet, {{0, 0, 3.8}}, 0.22);

  // A soft brush on the off-beats once the tune has been heard, resting in the quiet part.
  Signal& brush = score.part(0.3, 0.15);
  playDrums(brush, score, 8, 24, "..x...x...x...o.", addShaker, 0.07, 100);
  playDrums(brush, score, 32, 40, "..x...x...x...o.", addShaker, 0.07, 300);

  return score.finishLoop({.roomSize = 0.82, .wet = 0.3}, kLoopRmsDb, kLoopCeilingDb);
}

}  // namespace pelloran::soundmaker
