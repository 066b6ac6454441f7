/*
 * Two recursive filters that run one sample at a time: set() turns a cutoff into coefficients, and
 * step() advances the kept state, which set() leaves alone, so the cutoff can change in
 * mid-signal.
 */
#include "tools/soundmaker/filter.h"

#include "tools/soundmaker/dsp_math.h"

namespace pelloran::soundmaker {

void Svf::set(double cutoffHz, double q, double sampleRate) {
  // Capped because the tangent below grows without bound towards half the sample rate.
  const double limited = cutoffHz < sampleRate * 0.45 ? cutoffHz : sampleRate * 0.45;
  const double w = limited / sampleRate;  // in turns: tan(pi * fc / fs) = tan(w * half turn)
  g = sinTurns(w * 0.5) / cosTurns(w * 0.5);
  k = 1.0 / q;
}

Svf::Out Svf::step(double in) {
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = in - ic2;
  const double v1 = a1 * ic1 + a2 * v3;
  const double v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0 * v1 - ic1;
  ic2 = 2.0 * v2 - ic2;
  return Out{v2, v1, in - k * v1 - v2};
}

void OnePole::set(double cutoffHz, double sampleRate) {
  a = 1.0 - dexp(-kTwoPi * cutoffHz / sampleRate);
}

double OnePole::step(double in) {
  y += a * (in - y);
  return y;
}

}  // namespace pelloran::soundmaker
