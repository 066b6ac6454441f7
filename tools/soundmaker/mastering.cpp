#include "tools/soundmaker/mastering.h"

#include <cmath>

#include "tools/soundmaker/dsp_math.h"

namespace pelloran::soundmaker {

std::size_t samplesFor(double seconds, int sampleRate) {
  return static_cast<std::size_t>(std::floor(seconds * sampleRate + 0.5));
}

double peakOf(const Signal& s) {
  double peak = 0.0;
  for (double x : s) peak = std::fabs(x) > peak ? std::fabs(x) : peak;
  return peak;
}

double rmsOf(const Signal& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (double x : s) sum += x * x;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

void normalisePeak(Signal& s, double peakDb) {
  const double peak = peakOf(s);
  if (peak <= 0.0) return;
  const double gain = dbToGain(peakDb) / peak;
  for (double& x : s) x *= gain;
}

void normaliseRms(Signal& s, double rmsDb, double ceilingDb) {
  const double rms = rmsOf(s);
  if (rms <= 0.0) return;
  const double gain = dbToGain(rmsDb) / rms;
  const double ceiling = dbToGain(ceilingDb);
  const double knee = ceiling * 0.7;
  for (double& x : s) {
    x *= gain;
    const double a = std::fabs(x);
    if (a > knee) {
      // Above the knee the level approaches the ceiling along a tanh curve; the slope is 1 at
      // the knee, so quieter passages are untouched and there is no corner to hear.
      const double span = ceiling - knee;
      const double bent = knee + span * dtanh((a - knee) / span);
      x = x < 0.0 ? -bent : bent;
    }
  }
}

void fadeEdges(Signal& s, int sampleRate, double inSec, double outSec) {
  const std::size_t fadeIn = samplesFor(inSec, sampleRate);
  const std::size_t fadeOut = samplesFor(outSec, sampleRate);
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < fadeIn && i < n; ++i) {
    s[i] *= 0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(fadeIn));
  }
  for (std::size_t i = 0; i < fadeOut && i < n; ++i) {
    const double w = 0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(fadeOut));
    s[n - 1 - i] *= w;
  }
}

void foldIntoLoop(Signal& s, std::size_t loopSamples) {
  for (std::size_t i = loopSamples; i < s.size(); ++i) s[i % loopSamples] += s[i];
  s.resize(loopSamples, 0.0);
}

void removeDc(Signal& s) {
  if (s.empty()) return;
  double sum = 0.0;
  for (double x : s) sum += x;
  const double mean = sum / static_cast<double>(s.size());
  for (double& x : s) x -= mean;
}

}  // namespace pelloran::soundmaker
