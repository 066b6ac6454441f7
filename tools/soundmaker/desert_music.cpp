// The desert: D hijaz at 105 bpm (D Eb F# G A Bb C, the augmented second between Eb and F#): a
// plucked string with its echo over a drone, a reed-like flute, hand drums in a maqsum rhythm.
#include <utility>

#include "tools/soundmaker/arrangement.h"
#include "tools/soundmaker/music.h"

namespace pelloran::soundmaker {

Stereo makeDesertMusic() {
  Score score(kMusicRate, 105.0, 40, 6.0);
  const Sections chords =
      sections("D:4 Eb:4 D:4 Cm:4 D:4 Eb:4 Gm:4 D:4", "D:4 Eb:4 D:4 Cm:4 D:4 Eb:4 Gm:4 D:4",
               "Gm:4 Cm:4 D:4 Gm:4 Bb:4 Cm:4 Eb:4 D:4", "D:8 Eb:8 D:8 Cm:4 D:4",
               "D:4 Eb:4 D:4 Cm:4 D:4 Eb:4 Gm:4 D:4", 50);
  const Lines melody = lines(
      "D5:.5 Eb5:.5 F#5:1 G5:.5 F#5:.5 Eb5:.5 D5:.5 Eb5:1 G5:.5 F#5:.5 Eb5:1 D5:1 "
      "A4:.5 Bb4:.5 C5:.5 Bb4:.5 A4:1 F#4:.5 G4:.5 C5:1 Bb4:.5 A4:.5 G4:.5 F#4:.5 Eb4:1 "
      "D4:1 F#4:.5 G4:.5 A4:1 D5:1 Eb5:.5 D5:.5 Eb5:.5 F#5:.5 G5:1.5 F#5:.5 "
      "G5:.5 A5:.5 Bb5:1 A5:.5 G5:.5 F#5:1 Eb5:.5 D5:.5 C5:.5 Bb4:.5 A4:1 C5:.5 Eb5:.5",
      "D5:.25 Eb5:.25 D5:.5 F#5:1 G5:1 A5:1 Bb5:.5 A5:.5 G5:.5 F#5:.5 Eb5:2 "
      "D5:.5 Eb5:.5 F#5:.5 G5:.5 A5:2 C6:1 Bb5:.5 A5:.5 G5:1 Eb5:1 "
      "D5:1 F#5:.5 G5:.5 A5:1 D6:1 Eb6:.5 D6:.5 C6:.5 Bb5:.5 A5:2 "
      "G5:.5 A5:.5 Bb5:1 A5:.5 G5:.5 F#5:1 Eb5:1 F#5:1 D5:2",
      "G5:2 Bb5:1 A5:1 G5:1 Eb5:1 C5:2 D5:1.5 Eb5:.5 F#5:2 G5:3 r:1 "
      "F5:1 D5:1 Bb4:1 D5:1 Eb5:1 G5:1 C6:2 Bb5:1 G5:1 Eb5:1 G5:1 F#5:4",
      "A4:2 Bb4:2 A4:4 F#4:2 G4:2 Eb4:4 D4:2 F#4:2 A4:4 G4:2 Eb4:2 D4:4");

  // The plucked string, and its echo a dotted eighth later on the other side.
  Signal& oud = score.part(0.2, 0.3);
  playLead(oud, score, melody, oudVoice, 0.5, 0.4);
  const Lines echoed{shifted(melody.tune, 0.75, 0),
                     shifted(melody.variation, 0.75, 0),
                     {},
                     shifted(melody.quiet, 0.75, 0)};
  Signal& echo = score.part(-0.5, 0.4);
  playLead(echo, score, echoed, oudVoice, 0.14, 0.11);
  Signal& reed = score.part(-0.15, 0.45);
  playLine(reed, score, melody.bridge, fluteVoice, 0.11);
  playLine(reed, score, shifted(melody.tune, kReturnBeat, 0), fluteVoice, 0.07);

  Signal& drones = score.part(0.0, 0.5);
  const PadDef drone{.attack = 1.0, .release = 1.0, .brightness = 0.3, .detuneCents = 5.0};
  playPads(drones, score, chords.fullBand(), 0.15, drone);
  playPads(drones, score, chords.quiet, 0.2, drone);

  Signal& bass = score.part(0.0, 0.05);
  playBass(bass, score, chords.fullBand(), {{0, 0, 1.8}, {2, 0, 1.8}}, 0.3);

  // Maqsum: dum tek - tek dum - tek -, in eighths; the quiet part keeps only a soft dum.
  Signal& dum = score.part(-0.05, 0.1);
  Signal& tek = score.part(0.3, 0.15);
  for (const auto& [from, to] : {std::pair{0, 24}, std::pair{32, 40}}) {
    const auto seed = static_cast<std::uint64_t>(100 * from);
    playDrums(dum, score, from, to, "X.......x.......", addDrumLow, 0.4, 4000 + seed);
    playDrums(tek, score, from, to, "..x...x.....x.o.", addDrumHigh, 0.2, 5000 + seed);
    playDrums(tek, score, from, to, "....o.....o...o.", addShaker, 0.06, 6000 + seed);
  }
  playDrums(dum, score, 24, 32, "x...............", addDrumLow, 0.25, 7000);

  return score.finishLoop({.roomSize = 0.8, .damping = 0.5, .wet = 0.28}, kLoopRmsDb,
                          kLoopCeilingDb);
}

}  // namespace pelloran::soundmaker
