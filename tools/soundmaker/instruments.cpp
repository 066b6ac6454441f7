/*
 * Renders single notes, drum strokes and breaths of noise by adding samples into a signal the
 * caller owns, so sounds are layered by calling one function after another. Seconds become sample
 * counts first; a loop then advances oscillators, filters and envelopes sample by sample and stops
 * early where the signal ends. The marimba, the bass and part of the high drum are built on the
 * damped sinusoids of addModes. No state outlives a call, and noise comes from a generator seeded
 * by the caller.
 */
#include "tools/soundmaker/instruments.h"

#include <cmath>
#include <cstddef>

#include "tools/soundmaker/dsp_math.h"
#include "tools/soundmaker/filter.h"
#include "tools/soundmaker/noise.h"

namespace pelloran::soundmaker {
namespace {

constexpr double kLn1000 = 6.907755278982137;  // a 60 dB fall, as a natural log

// Per-sample amplitude factor that falls by 60 dB in t60 seconds.
double decayFactor(double t60, int sampleRate) { return dexp(-kLn1000 / (t60 * sampleRate)); }

// Raised-cosine ramp from 0 to 1 over n samples.
double ramp(std::size_t i, std::size_t n) {
  // Catches n = 0 as well, so a zero-length ramp is simply full level and the division below is
  // not reached.
  if (i >= n) return 1.0;
  return 0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(n));
}

std::size_t startIndex(double start, int sampleRate) {
  return start <= 0.0 ? 0 : samplesFor(start, sampleRate);
}

}  // namespace

void addModes(Signal& s, int sampleRate, double start, const std::vector<Mode>& modes, double amp,
              double attackSec) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t attack = samplesFor(attackSec, sampleRate);
  for (const Mode& m : modes) {
    // Partials near half the sample rate are dropped to avoid aliasing: at 44100 Hz the limit is
    // 19845 Hz, so a marimba note above about 1863 Hz loses its 10.65 partial.
    if (m.freq >= sampleRate * 0.45) continue;
    // A damped sinusoid by its two-term recurrence: exact in shape, one multiply-add a sample.
    const double r = decayFactor(m.t60, sampleRate);
    const double w = m.freq / sampleRate;
    const double c = 2.0 * r * cosTurns(w);
    const double r2 = r * r;
    double y1 = 0.0;
    double y2 = -m.amp * amp * sinTurns(w) / r;  // so the first sample after 0 is amp*sin(w)
    const std::size_t length = samplesFor(m.t60 * 1.5, sampleRate);
    for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
      const double y = c * y1 - r2 * y2;
      y2 = y1;
      y1 = y;
      // After the shift y2 holds the previous value, so the first sample written is 0 and the sine
      // starts without a step.
      s[first + i] += y2 * ramp(i, attack);
    }
  }
}

void addMarimba(Signal& s, int sampleRate, double start, double freq, double amp) {
  // Low bars ring longer, as on the real instrument.
  const double ring = 1.6 * dexp2(-(freq - 200.0) / 600.0);
  // Ring time halves for each 600 Hz: 1.6 s at 200 Hz, 0.8 s at 800 Hz. The 0.5 s floor takes over
  // from about 1207 Hz, so high bars don't shrink to a tick.
  const double t60 = ring > 2.2 ? 2.2 : (ring < 0.5 ? 0.5 : ring);
  addModes(s, sampleRate, start,
           {{freq, 1.0, t60},
            {freq * 3.99, 0.22, t60 * 0.3},
            {freq * 10.65, 0.06, t60 * 0.1},
            {freq * 2.0, 0.05, t60 * 0.5}},
           amp, 0.002);
}

// Noise shaped by the pick filter fills a delay line, and each trip round the loop averages and
// attenuates it, so high partials die first and a pitched tone remains. freq must be low enough
// for the line to hold at least one sample, since the mean and the wrap of pos divide by its size.
void addPluck(Signal& s, int sampleRate, double start, double freq, double amp,
              const PluckDef& def) {
  // The averaging filter in the loop adds half a sample of delay; the rest of the period is
  // split into whole samples and a first-order allpass that tunes the fraction.
  const double period = sampleRate / freq - 0.5;
  // Subtracting 0.1 keeps frac between 0.1 and 1.1, so the allpass coefficient stays well below 1.
  // For 440 Hz at 44100 the period is 99.727, whole 99 and frac 0.727; with the averager's 0.5
  // they give back 100.227 samples a cycle.
  const auto whole = static_cast<std::size_t>(std::floor(period - 0.1));
  const double frac = period - static_cast<double>(whole);
  const double apCoef = (1.0 - frac) / (1.0 + frac);
  // The gain applies once per trip, and t60 seconds hold t60 * freq trips: 2 s at 440 Hz spreads
  // the 60 dB over 880 of them.
  const double loopGain = dexp(-kLn1000 / (def.t60 * freq));

  std::vector<double> line(whole, 0.0);
  Rng rng(def.seed);
  OnePole pick;
  pick.set(300.0 + def.brightness * def.brightness * 9000.0, sampleRate);
  double mean = 0.0;
  for (double& x : line) {
    x = pick.step(rng.bipolar());
    mean += x;
  }
  mean /= static_cast<double>(whole);
  for (double& x : line) x -= mean;  // a DC offset would circulate forever as a thump

  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t ringSamples = samplesFor(def.t60 * 1.2, sampleRate);
  const std::size_t held = def.length > 0.0 ? samplesFor(def.length, sampleRate) : ringSamples;
  const std::size_t damp = samplesFor(0.08, sampleRate);
  // A note damped before it has rung out gets 80 ms more for its fade; otherwise the ring ends at
  // 1.2 times t60, 72 dB down, and the fade at held is not reached.
  const std::size_t total = held < ringSamples ? held + damp : ringSamples;
  const std::size_t attack = samplesFor(0.001, sampleRate);

  std::size_t pos = 0;
  double prev = 0.0;
  double apIn = 0.0;
  double apOut = 0.0;
  for (std::size_t i = 0; i < total && first + i < s.size(); ++i) {
    const double cur = line[pos];
    const double averaged = 0.5 * (cur + prev) * loopGain;
    prev = cur;
    const double tuned = apCoef * averaged + apIn - apCoef * apOut;
    apIn = averaged;
    apOut = tuned;
    line[pos] = tuned;
    pos = (pos + 1) % whole;
    double gain = ramp(i, attack);
    if (i >= held) gain *= 1.0 - ramp(i - held, damp);
    s[first + i] += cur * amp * gain;
  }
}

// Two envelopes run side by side: level falls over t60, modulation index over indexT60. With the
// shorter indexT60 of the defaults the sidebands fade first, leaving nearly a plain sine.
void addBell(Signal& s, int sampleRate, double start, double freq, double amp, const BellDef& def) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t length = samplesFor(def.t60 * 1.3, sampleRate);
  const std::size_t attack = samplesFor(0.002, sampleRate);
  const double ampStep = decayFactor(def.t60, sampleRate);
  const double indexStep = decayFactor(def.indexT60, sampleRate);
  const double carrierStep = freq / sampleRate;
  const double modStep = freq * def.ratio / sampleRate;
  double carrier = 0.0;
  double mod = 0.0;
  double env = amp;
  double index = def.index;
  for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
    // Index in turns: the modulator shifts the carrier's phase by up to index/(2 pi) cycles.
    const double phase = carrier + index * sinTurns(mod) / kTwoPi;
    s[first + i] += sinTurns(phase) * env * ramp(i, attack);
    carrier += carrierStep;
    mod += modStep;
    carrier -= std::floor(carrier);
    mod -= std::floor(mod);
    env *= ampStep;
    index *= indexStep;
  }
}

// Each note becomes two voices, detuned up and down by the same ratio so the pitch stays centred:
// 7 cents puts 440 Hz at about 441.8 and 438.2, which beat some 3.6 times a second.
void addPad(Signal& s, int sampleRate, double start, double length,
            const std::vector<double>& freqs, double amp, const PadDef& def) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t held = samplesFor(length, sampleRate);
  const std::size_t attack = samplesFor(def.attack, sampleRate);
  const std::size_t release = samplesFor(def.release, sampleRate);
  const double spread = dexp2(def.detuneCents / 1200.0);
  // Sharing amp among the voices keeps the level from growing with the chord: four notes make
  // eight voices at amp / 8. An empty list adds just zeros, as the quotient is then unused.
  const double voiceAmp = amp / static_cast<double>(freqs.size() * 2);
  std::vector<double> voice(held + release, 0.0);
  for (double f : freqs) {
    for (double detune : {spread, 1.0 / spread}) {
      // Additive saw-like tone: partial k at 1/k, tilted down by brightness for warmth.
      double weight = 1.0;
      for (int k = 1; k <= 10; ++k) {
        const double pf = f * detune * k;
        if (pf >= sampleRate * 0.4) break;
        const double w = pf / sampleRate;
        const double c = 2.0 * cosTurns(w);
        double y1 = 0.0;
        double y2 = -sinTurns(w);
        const double pa = voiceAmp * weight / k;
        for (double& v : voice) {
          const double y = c * y1 - y2;
          y2 = y1;
          y1 = y;
          v += y2 * pa;
        }
        weight *= def.brightness;
      }
    }
  }
  for (std::size_t i = 0; i < voice.size() && first + i < s.size(); ++i) {
    double gain = ramp(i, attack);
    // The test keeps the unsigned i - held from wrapping round. In a chord shorter than its
    // attack, the swell goes on beneath the fade.
    if (i >= held) gain *= 1.0 - ramp(i - held, release);
    s[first + i] += voice[i] * gain;
  }
}

void addLead(Signal& s, int sampleRate, double start, double freq, double length, double amp,
             const LeadDef& def) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t held = samplesFor(length, sampleRate);
  const std::size_t release = samplesFor(def.release, sampleRate);
  const std::size_t attack = samplesFor(def.attack, sampleRate);
  const std::size_t vibratoStart = samplesFor(def.vibratoDelay, sampleRate);
  const std::size_t vibratoGrow = samplesFor(0.3, sampleRate);
  const double depth = dexp2(def.vibratoCents / 1200.0) - 1.0;
  Rng rng(def.seed);
  Svf air;
  air.set(freq * 2.0, 2.5, sampleRate);
  double phase = 0.0;
  double wobble = 0.0;
  for (std::size_t i = 0; i < held + release && first + i < s.size(); ++i) {
    double env = ramp(i, attack);
    if (i >= held) env *= 1.0 - ramp(i - held, release);
    const double vib = i < vibratoStart ? 0.0 : depth * ramp(i - vibratoStart, vibratoGrow);
    const double f = freq * (1.0 + vib * sinTurns(wobble));
    // Mostly the fundamental, a little of the octave and twelfth: hollow, like a flute.
    const double tone =
        sinTurns(phase) + 0.18 * sinTurns(2.0 * phase) + 0.06 * sinTurns(3.0 * phase);
    s[first + i] += (tone + def.breath * air.step(rng.bipolar()).band * 4.0) * env * amp;
    // Summing the changing frequency bends the pitch without a jump in the wave. Dropping whole
    // turns suits the octave and twelfth too, since two or three whole turns are still whole.
    phase += f / sampleRate;
    phase -= std::floor(phase);
    wobble += def.vibratoHz / sampleRate;
    wobble -= std::floor(wobble);
  }
}

void addBass(Signal& s, int sampleRate, double start, double freq, double length, double amp) {
  // Rendered apart so the note can be damped at its end like a released string.
  const std::size_t damp = samplesFor(0.12, sampleRate);
  Signal note(samplesFor(length, sampleRate) + damp, 0.0);
  addModes(note, sampleRate, 0.0,
           {{freq, 1.0, 3.0}, {freq * 2.0, 0.3, 1.2}, {freq * 3.0, 0.1, 0.5}}, amp, 0.008);
  const std::size_t n = note.size();
  // After one second the fundamental, with its 3 s t60, is just 20 dB down, so an abrupt end would
  // click. The buffer holds at least damp samples, which keeps n - damp from wrapping.
  for (std::size_t i = 0; i < damp; ++i) note[n - damp + i] *= 1.0 - ramp(i, damp);
  const std::size_t first = startIndex(start, sampleRate);
  for (std::size_t i = 0; i < n && first + i < s.size(); ++i) s[first + i] += note[i];
}

void addDrumLow(Signal& s, int sampleRate, double start, double amp, std::uint64_t seed) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t length = samplesFor(0.45, sampleRate);
  const std::size_t attack = samplesFor(0.001, sampleRate);
  Rng rng(seed);
  OnePole slap;
  slap.set(900.0, sampleRate);
  const double bodyStep = decayFactor(0.38, sampleRate);
  const double slapStep = decayFactor(0.05, sampleRate);
  double phase = 0.0;
  double body = amp;
  double noise = amp * 0.35;
  for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The skin is tighter at the strike: pitch falls from about 130 Hz to 85 Hz.
    const double freq = 85.0 + 45.0 * dexp(-t / 0.03);
    const double y = sinTurns(phase) * body + slap.step(rng.bipolar()) * noise;
    s[first + i] += y * ramp(i, attack);
    // The pitch falls during the stroke, from 130 Hz to about 102 Hz in the first 0.03 s, so phase
    // is accumulated rather than computed as freq * t.
    phase += freq / sampleRate;
    phase -= std::floor(phase);
    body *= bodyStep;
    noise *= slapStep;
  }
}

void addDrumHigh(Signal& s, int sampleRate, double start, double amp, std::uint64_t seed) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t length = samplesFor(0.12, sampleRate);
  const std::size_t attack = samplesFor(0.0008, sampleRate);
  Rng rng(seed);
  Svf band;
  band.set(3200.0, 1.2, sampleRate);
  const double noiseStep = decayFactor(0.07, sampleRate);
  double noise = amp;
  for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
    s[first + i] += band.step(rng.bipolar()).band * noise * ramp(i, attack);
    noise *= noiseStep;
  }
  addModes(s, sampleRate, start, {{520.0, 0.5, 0.09}, {1230.0, 0.25, 0.05}}, amp, 0.0008);
}

void addShaker(Signal& s, int sampleRate, double start, double amp, std::uint64_t seed) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t length = samplesFor(0.07, sampleRate);
  Rng rng(seed);
  Svf filter;
  filter.set(6500.0, 0.9, sampleRate);
  const std::size_t swell = samplesFor(0.012, sampleRate);
  const double step = decayFactor(0.06, sampleRate);
  double env = amp;
  for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
    s[first + i] += filter.step(rng.bipolar()).band * env * ramp(i, swell);
    // Decay waits for the 12 ms swell to finish, so the tick can reach full level; the remaining
    // 58 ms then take it down 58 dB.
    if (i >= swell) env *= step;
  }
}

void addAir(Signal& s, int sampleRate, double start, double length, double centreHz, double amp,
            std::uint64_t seed) {
  const std::size_t first = startIndex(start, sampleRate);
  const std::size_t n = samplesFor(length, sampleRate);
  Rng rng(seed);
  Svf filter;
  filter.set(centreHz, 1.5, sampleRate);
  for (std::size_t i = 0; i < n && first + i < s.size(); ++i) {
    // Half a turn of sine, squared below, peaks at the middle and gives 0.5 a quarter of the way
    // in. Squaring flattens both ends, so the noise enters and leaves without an edge.
    const double shape = sinTurns(0.5 * static_cast<double>(i) / static_cast<double>(n));
    s[first + i] += filter.step(rng.bipolar()).band * amp * shape * shape;
  }
}

}  // namespace pelloran::soundmaker
