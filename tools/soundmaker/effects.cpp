#include "tools/soundmaker/effects.h"

#include <cstddef>

#include "tools/soundmaker/dsp_math.h"
#include "tools/soundmaker/filter.h"
#include "tools/soundmaker/instruments.h"
#include "tools/soundmaker/noise.h"
#include "tools/soundmaker/reverb.h"

namespace pelloran::soundmaker {
namespace {

constexpr int kRate = kEffectRate;

Signal silence(double seconds) { return Signal(samplesFor(seconds, kRate), 0.0); }

// A burst of filtered noise: band-passed around centreHz, falling by 60 dB in t60.
void addNoiseBurst(Signal& s, double start, double centreHz, double q, double t60, double amp,
                   std::uint64_t seed) {
  Rng rng(seed);
  Svf filter;
  filter.set(centreHz, q, kRate);
  const std::size_t first = samplesFor(start, kRate);
  const std::size_t n = samplesFor(t60, kRate);
  const double step = dexp(-6.907755278982137 / (t60 * kRate));
  const std::size_t attack = samplesFor(0.0007, kRate);
  double env = amp;
  for (std::size_t i = 0; i < n && first + i < s.size(); ++i) {
    const double rise = i < attack ? static_cast<double>(i) / static_cast<double>(attack) : 1.0;
    s[first + i] += filter.step(rng.bipolar()).band * env * rise;
    env *= step;
  }
}

// The inharmonic modes of a glass bottle around a base frequency.
std::vector<Mode> glassModes(double base, double t60) {
  return {{base, 1.0, t60},
          {base * 2.32, 0.55, t60 * 0.7},
          {base * 4.17, 0.3, t60 * 0.45},
          {base * 6.05, 0.15, t60 * 0.3}};
}

// How much a take's resonances sit above or below the first take's: a slightly different spot
// struck, a slightly different bottle.
double takeTuning(int take, double spread) {
  static constexpr double kSteps[] = {0.0, 0.55, -0.45, 1.0, -0.9};
  return 1.0 + spread * kSteps[static_cast<std::size_t>(take - 1) % 5];
}

std::uint64_t takeSeed(std::uint64_t first, int take) {
  return first + 1000u * static_cast<std::uint64_t>(take - 1);
}

/// The noise of a knock's first contact.
struct Contact {
  double centreHz = 1000.0;
  double q = 0.8;
  double t60 = 0.02;
  double amp = 0.8;
  std::uint64_t seed = 1;
};

/// A knock on something solid, one take of it: the body's modes and the contact's noise, both
/// tuned by the take, ending on silence at peakDb.
Signal knock(double seconds, std::vector<Mode> modes, double attackSec, Contact contact, int take,
             double spread, double peakDb) {
  Signal s = silence(seconds);
  const double k = takeTuning(take, spread);
  for (Mode& m : modes) m.freq *= k;
  addModes(s, kRate, 0.0, modes, 1.0, attackSec);
  addNoiseBurst(s, 0.0, contact.centreHz * k, contact.q, contact.t60, contact.amp,
                takeSeed(contact.seed, take));
  finishEffect(s, peakDb);
  return s;
}

}  // namespace

void finishEffect(Signal& s, double peakDb) {
  fadeEdges(s, kRate, 0.0005, 0.02);
  normalisePeak(s, peakDb);
}

Signal makeClick() {
  Signal s = silence(0.07);
  addModes(s, kRate, 0.0, {{1750.0, 1.0, 0.025}, {2900.0, 0.45, 0.015}, {620.0, 0.5, 0.04}}, 1.0,
           0.0008);
  addNoiseBurst(s, 0.0, 4000.0, 0.8, 0.008, 0.4, 11);
  finishEffect(s, -6.0);
  return s;
}

Signal makeBandStretch() {
  // Stick-slip of rubber: a jittered train of tiny pulses, rising in rate as the band tightens,
  // each ringing a resonance that also rises.
  const double length = 0.5;
  Signal pulses = silence(length);
  Rng rng(21);
  double t = 0.0;
  while (t < length - 0.06) {
    const double progress = t / length;
    const double rate = 70.0 + 90.0 * progress;
    const std::size_t i = samplesFor(t, kRate);
    pulses[i] += 0.6 + 0.4 * rng.uniform();
    t += (1.0 + 0.25 * rng.bipolar()) / rate;
  }
  Signal s = silence(length);
  Svf body;
  Svf squeak;
  Rng hiss(22);
  OnePole hissTone;
  hissTone.set(2500.0, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double progress = static_cast<double>(i) / static_cast<double>(s.size());
    body.set(380.0 + 260.0 * progress, 5.0, kRate);
    squeak.set(1300.0 + 700.0 * progress, 7.0, kRate);
    const double in = pulses[i];
    s[i] = body.step(in).band * 1.0 + squeak.step(in).band * 0.35 +
           hissTone.step(hiss.bipolar()) * 0.02;
  }
  // Swell in, hold, let go.
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(n);
    const double in = x < 0.12 ? sinTurns(x / 0.12 * 0.25) : 1.0;
    const double out = x > 0.7 ? cosTurns((x - 0.7) / 0.3 * 0.25) : 1.0;
    s[i] *= in * out;
  }
  finishEffect(s, -4.0);
  return s;
}

Signal makeTapSoft(int take) {
  return knock(0.2, {{92.0, 1.0, 0.14}, {175.0, 0.45, 0.09}, {310.0, 0.15, 0.05}}, 0.002,
               {.centreHz = 500.0, .q = 0.7, .t60 = 0.035, .amp = 0.8, .seed = 31}, take, 0.09,
               -4.0);
}

Signal makeTapHard(int take) {
  return knock(
      0.24, {{205.0, 0.8, 0.14}, {560.0, 0.6, 0.09}, {1130.0, 0.35, 0.055}, {2080.0, 0.15, 0.03}},
      0.0008, {.centreHz = 2400.0, .q = 0.9, .t60 = 0.012, .amp = 0.6, .seed = 41}, take, 0.08,
      -3.0);
}

Signal makeGlassClink(int take) {
  Signal s = silence(0.5);
  const double k = takeTuning(take, 0.12);
  addModes(s, kRate, 0.0, glassModes(1860.0 * k, 0.38 / k), 1.0, 0.0005);
  addNoiseBurst(s, 0.0, 6000.0, 1.0, 0.006, 0.5, takeSeed(51, take));
  finishEffect(s, -5.0);
  return s;
}

Signal makeBallToBottle(int take) {
  Signal s = silence(0.8);
  const double k = takeTuning(take, 0.1);
  addModes(s, kRate, 0.0, {{160.0, 0.9, 0.1}, {420.0, 0.4, 0.06}}, 1.0, 0.001);
  addModes(s, kRate, 0.002, glassModes(1180.0 * k, 0.6 / k), 0.7, 0.0005);
  addNoiseBurst(s, 0.0, 1800.0, 0.8, 0.02, 0.6, takeSeed(61, take));
  finishEffect(s, -3.0);
  return s;
}

Signal makeBottleBreak(int take) {
  Signal s = silence(1.2);
  // Each take is another throw of the dice: where the pieces fly and ring.
  Rng rng(takeSeed(71, take));
  // The crack: a broad burst and a low knock of the bottle's body.
  addNoiseBurst(s, 0.0, 3500.0, 0.5, 0.06, 1.0, rng.next());
  addModes(s, kRate, 0.0, {{130.0 * takeTuning(take, 0.1), 0.5, 0.08}}, 1.0, 0.001);
  // The glass flying apart: more bursts, each quieter, in the first quarter second.
  // (Every random draw is its own statement: the order of function arguments is unspecified,
  // and another compiler would otherwise draw them in another order.)
  for (int i = 0; i < 9; ++i) {
    const double u = rng.uniform();
    const double at = 0.01 + 0.25 * u * u;
    const double centre = rng.range(2000.0, 7500.0);
    const double t60 = rng.range(0.015, 0.05);
    const double amp = rng.range(0.3, 0.7) * (1.0 - at * 2.5);
    addNoiseBurst(s, at, centre, 1.5, t60, amp, rng.next());
  }
  // Ringing shards: many short inharmonic modes.
  std::vector<Mode> shards;
  for (int i = 0; i < 28; ++i) {
    Mode m;
    m.freq = rng.range(1800.0, 9500.0);
    m.amp = rng.range(0.2, 1.0);
    m.t60 = rng.range(0.12, 0.5);
    shards.push_back(m);
  }
  addModes(s, kRate, 0.003, shards, 0.12, 0.0005);
  // Pieces landing after the break: little clinks, thinning out.
  for (int i = 0; i < 12; ++i) {
    const double u = rng.uniform();
    const double at = 0.15 + 0.85 * u * u;
    const double base = rng.range(2600.0, 6500.0);
    const double t60 = rng.range(0.06, 0.16);
    const double upper = base * rng.range(1.9, 2.6);
    const double amp = rng.range(0.06, 0.18) * (1.2 - at);
    addModes(s, kRate, at, {{base, 1.0, t60}, {upper, 0.5, 0.05}}, amp, 0.0004);
  }
  ReverbDef room;
  room.roomSize = 0.6;
  room.damping = 0.4;
  room.wet = 0.18;
  s = applyReverb(s, kRate, room);
  // The crack's first spike alone would set the level and leave the crash itself faint under
  // the music: saturating it lets the whole break sound about 8 dB louder at the same peak.
  normalisePeak(s, 0.0);
  saturate(s, 3.0);
  finishEffect(s, -3.0);
  return s;
}

Signal makeBlockHit(int take) {
  return knock(
      0.35, {{142.0, 1.0, 0.2}, {331.0, 0.6, 0.13}, {612.0, 0.35, 0.075}, {1148.0, 0.15, 0.04}},
      0.001, {.centreHz = 1100.0, .q = 0.8, .t60 = 0.02, .amp = 0.9, .seed = 81}, take, 0.07, -3.0);
}

Signal makeStar() {
  Signal s = silence(1.2);
  BellDef bright;
  bright.ratio = 3.0;
  bright.index = 1.6;
  bright.t60 = 0.7;
  bright.indexT60 = 0.12;
  addBell(s, kRate, 0.0, midiToHz(84.0), 0.6, bright);    // C6
  addBell(s, kRate, 0.07, midiToHz(91.0), 0.55, bright);  // G6
  addBell(s, kRate, 0.14, midiToHz(96.0), 0.45, bright);  // C7
  Rng rng(91);
  for (int i = 0; i < 10; ++i) {
    const double at = 0.05 + 0.4 * rng.uniform();
    const double freq = rng.range(5500.0, 10500.0);
    addModes(s, kRate, at, {{freq, 1.0, 0.08}}, 0.12 * (1.0 - at), 0.0005);
  }
  addEcho(s, kRate, 0.09, 0.35, 0.35);
  finishEffect(s, -3.0);
  return s;
}

Signal makeThrow() {
  const double length = 0.45;
  Signal s = silence(length);
  Rng rng(101);
  Svf band;
  OnePole low;
  low.set(350.0, kRate);
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(n);
    // The air's pitch rises with the ball's speed past the ear, then falls away.
    const double centre = 450.0 + 1300.0 * sinTurns(x * 0.4) * (1.0 - 0.4 * x);
    band.set(centre, 1.3, kRate);
    const double noise = rng.bipolar();
    // A quick rise: the sound belongs to the moment of release.
    const double env = x < 0.2 ? sinTurns(x / 0.2 * 0.25) : cosTurns((x - 0.2) / 0.8 * 0.25);
    s[i] = (band.step(noise).band + low.step(noise) * 0.6) * env * env;
  }
  finishEffect(s, -4.0);
  return s;
}

}  // namespace pelloran::soundmaker
