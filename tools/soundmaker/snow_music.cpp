// The snow: F major at 90 bpm, airy: a celesta tune and a music box over a slow pad, bells on
// the phrases, wind.
#include "tools/soundmaker/arrangement.h"
#include "tools/soundmaker/dsp_math.h"
#include "tools/soundmaker/music.h"

namespace pelloran::soundmaker {

Stereo makeSnowMusic() {
  Score score(kMusicRate, 90.0, 40, 7.0);
  const Sections chords =
      sections("Fmaj7:4 Dm7:4 Bbmaj7:4 Csus4:4 Fmaj7:4 Am7:4 Bbmaj7:4 C:4",
               "Fmaj7:4 Dm7:4 Bbmaj7:4 Csus4:4 Fmaj7:4 Am7:4 Bbmaj7:4 C:4",
               "Dm:4 Am:4 Bb:4 F:4 Gm7:4 Dm:4 Bbmaj7:4 C:4", "Fmaj7:8 Bbmaj7:8 Dm7:8 Csus4:4 C:4",
               "Fmaj7:4 Dm7:4 Bbmaj7:4 Csus4:4 Fmaj7:4 Am7:4 Bbmaj7:4 C:4", 53);
  const Lines melody = lines(
      "A5:1.5 G5:.5 F5:1 C6:1 A5:2 F5:1 D5:1 D5:1 F5:1 A5:1.5 Bb5:.5 G5:3 E5:1 "
      "F5:1 A5:1 C6:1 E6:1 C6:1.5 A5:.5 G5:1 E5:1 F5:1 D5:1 F5:1 A5:1 G5:2 F5:1 E5:1",
      "C6:1 A5:.5 G5:.5 F5:1 A5:1 D6:2 C6:1 A5:1 Bb5:1 A5:.5 G5:.5 F5:1 D5:1 E5:3 G5:1 "
      "A5:1 C6:1 F6:1.5 E6:.5 E6:1 D6:1 C6:2 D6:1 Bb5:1 G5:1 Bb5:1 A5:2 G5:2",
      "F5:2 A5:1 D6:1 C6:2 E5:2 D5:1 F5:1 Bb5:1.5 A5:.5 A5:3 r:1 "
      "Bb5:1 A5:1 G5:1 D5:1 F5:1 E5:1 D5:2 D5:1 F5:1 Bb5:1 D6:1 C6:4",
      "C6:4 A5:4 D6:4 F5:4 A5:2 G5:2 F5:4 G5:4 E5:4");

  Signal& celesta = score.part(0.15, 0.45);
  playLead(celesta, score, melody, celestaVoice, 0.3, 0.22);
  // The flute takes the bridge, then sings the returning tune an octave below the celesta.
  Signal& flute = score.part(-0.3, 0.5);
  playLine(flute, score, melody.bridge, fluteVoice, 0.14);
  playLine(flute, score, shifted(melody.tune, kReturnBeat, -12), fluteVoice, 0.08);

  // A music box far above, one chord tone a beat, resting in the quiet part.
  Signal& box = score.part(0.5, 0.5);
  playBroken(box, score, chords.fullBand(), {1, 2, 3, 2}, 1.0, 2, celestaVoice, 0.06);

  Signal& pads = score.part(0.0, 0.6);
  playPads(pads, score, chords.all(), 0.26,
           {.attack = 1.6, .release = 2.2, .brightness = 0.45, .detuneCents = 9.0});

  // Bells open each half of a section: an inharmonic ratio gives the hum and the ring.
  const BellDef bell{.ratio = 1.4, .index = 2.2, .t60 = 4.0, .indexT60 = 1.0};
  Signal& bells = score.part(-0.5, 0.6);
  for (int bar = 0; bar < 40; bar += 4) {
    const bool opening = bar % 8 == 0;
    addBell(bells, kMusicRate, score.at(4.0 * bar), midiToHz(opening ? 65 : 67),
            opening ? 0.14 : 0.09, bell);
  }

  // Wind: slow breaths of high, filtered noise, stronger in the quiet part.
  Signal& wind = score.part(0.0, 0.3);
  for (int bar = 0; bar < 40; bar += 2) {
    const double level = bar >= 24 && bar < 32 ? 0.045 : 0.025;
    addAir(wind, kMusicRate, score.at(bar * 4.0 + 0.5), score.at(7.0), 2600.0 + 150.0 * (bar % 8),
           level, static_cast<std::uint64_t>(5000 + bar));
  }

  Signal& bass = score.part(0.0, 0.1);
  playBass(bass, score, chords.all(), {{0, 0, 3.8}}, 0.2);

  return score.finishLoop({.roomSize = 0.9, .damping = 0.25, .wet = 0.42}, kLoopRmsDb,
                          kLoopCeilingDb);
}

}  // namespace pelloran::soundmaker
