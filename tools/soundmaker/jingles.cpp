#include <cstdint>

#include "tools/soundmaker/dsp_math.h"
#include "tools/soundmaker/effects.h"
#include "tools/soundmaker/instruments.h"
#include "tools/soundmaker/music.h"
#include "tools/soundmaker/score.h"

namespace pelloran::soundmaker {
namespace {

constexpr int kRate = kEffectRate;
constexpr double kJinglePeakDb = -3.0;

}  // namespace

Stereo makeLevelCleared() {
  // 144 bpm, one bar of room for the chord to bloom, then the tail.
  Score score(kRate, 144.0, 1, 1.6);
  Signal& marimba = score.part(-0.3, 0.3);
  Signal& bells = score.part(0.35, 0.4);
  Signal& low = score.part(0.0, 0.05);
  Signal& pads = score.part(0.0, 0.5);
  BellDef bright;
  bright.ratio = 3.0;
  bright.index = 1.5;
  bright.t60 = 1.4;
  bright.indexT60 = 0.2;
  const int run[] = {72, 76, 79, 84};  // C E G C, rising in sixteenths
  for (int i = 0; i < 4; ++i) {
    const double t = score.at(0.25 * i);
    addMarimba(marimba, kRate, t, midiToHz(run[i]), 0.45);
    addBell(bells, kRate, t, midiToHz(run[i] + 12), 0.12, bright);
  }
  // The landing chord on the second beat: C major, bells on top, marimba and bass beneath.
  const double land = score.at(1.0);
  for (int p : {76, 79, 84, 88}) addBell(bells, kRate, land, midiToHz(p), 0.16, bright);
  for (int p : {60, 64, 67}) addMarimba(marimba, kRate, land, midiToHz(p), 0.3);
  addBass(low, kRate, land, midiToHz(36), 1.6, 0.45);
  PadDef pad;
  pad.attack = 0.15;
  pad.release = 1.0;
  pad.brightness = 0.4;
  addPad(pads, kRate, land, 1.0, chordHz({60, 64, 67, 72}), 0.2, pad);
  // A last high sparkle as the chord rings.
  addBell(bells, kRate, score.at(2.0), midiToHz(96), 0.1, bright);
  ReverbDef reverb;
  reverb.roomSize = 0.8;
  reverb.wet = 0.3;
  return score.finishOneShot(reverb, kJinglePeakDb);
}

Stereo makeLevelFailed() {
  Score score(kRate, 100.0, 1, 1.2);
  Signal& strings = score.part(0.2, 0.3);
  Signal& marimba = score.part(-0.3, 0.3);
  Signal& low = score.part(0.0, 0.05);
  Signal& pads = score.part(0.0, 0.5);
  // A falling line in D minor (A F E D) on a soft, dull string, settling on the minor chord.
  const int line[] = {69, 65, 64, 62};
  std::uint64_t seed = 7000;
  for (int i = 0; i < 4; ++i) {
    PluckDef string;
    string.brightness = 0.3;
    string.t60 = i == 3 ? 2.2 : 1.2;
    string.length = i == 3 ? 1.8 : 0.55;
    string.seed = seed++;
    addPluck(strings, kRate, score.at(0.9 * i), midiToHz(line[i]), 0.6, string);
    addMarimba(marimba, kRate, score.at(0.9 * i), midiToHz(line[i] - 12), 0.2);
  }
  const double settle = score.at(2.7);
  PadDef pad;
  pad.attack = 0.25;
  pad.release = 1.1;
  pad.brightness = 0.3;
  addPad(pads, kRate, settle, 0.9, chordHz({50, 57, 62, 65}), 0.28, pad);
  addBass(low, kRate, settle, midiToHz(38), 1.4, 0.4);
  ReverbDef reverb;
  reverb.roomSize = 0.78;
  reverb.damping = 0.45;
  reverb.wet = 0.3;
  return score.finishOneShot(reverb, kJinglePeakDb);
}

}  // namespace pelloran::soundmaker
