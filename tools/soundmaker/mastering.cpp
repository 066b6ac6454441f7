#include "tools/soundmaker/mastering.h"

#include <cmath>
#include <deque>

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

namespace {

// The gain a loop needs at each sample so no peak passes the ceiling: a smooth curve that leans
// in a few milliseconds ahead of each peak, computed round the loop so the seam is treated like
// any other moment. `loudest` is the largest absolute sample of every channel at each index.
std::vector<double> loopLimiterGain(const Signal& loudest, int sampleRate, double ceilingDb) {
  const std::size_t n = loudest.size();
  const double ceiling = dbToGain(ceilingDb);
  std::vector<double> need(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (loudest[i] > ceiling) need[i] = ceiling / loudest[i];
  }
  // Lowest need within +-half a window (a sliding minimum), then averaged over the same window:
  // every sample's gain then stays at or under what each nearby peak needs, and the gain moves
  // in ramps of one window rather than steps.
  const std::size_t half = samplesFor(0.006, sampleRate);
  if (n <= 4 * half) return need;
  const auto at = [&](std::size_t i) { return need[i % n]; };
  std::vector<double> lowest(n, 1.0);
  std::deque<std::size_t> window;
  // Indices run over the loop shifted by n so the window wraps round the seam.
  for (std::size_t j = n - half; j < 2 * n + half; ++j) {
    while (!window.empty() && at(window.back()) >= at(j)) window.pop_back();
    window.push_back(j);
    if (j < n + half) continue;
    const std::size_t centre = j - half;  // in [n, 2n)
    while (window.front() + 2 * half < j) window.pop_front();
    lowest[centre - n] = at(window.front());
  }
  const std::size_t width = 2 * half + 1;
  double sum = 0.0;
  for (std::size_t k = 0; k < width; ++k) sum += lowest[(n - half + k) % n];
  std::vector<double> gain(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double g = sum / static_cast<double>(width);
    // Never above what this very sample needs, whatever rounding the running sum gathered.
    gain[i] = g < need[i] ? g : need[i];
    sum += lowest[(i + half + 1) % n] - lowest[(i + n - half) % n];
  }
  return gain;
}

}  // namespace

void limitLoop(Stereo& s, int sampleRate, double ceilingDb) {
  if (s.left.empty()) return;
  Signal loudest(s.left.size(), 0.0);
  for (std::size_t i = 0; i < s.left.size(); ++i) {
    const double l = std::fabs(s.left[i]);
    const double r = std::fabs(s.right[i]);
    loudest[i] = l > r ? l : r;
  }
  const std::vector<double> gain = loopLimiterGain(loudest, sampleRate, ceilingDb);
  for (std::size_t i = 0; i < s.left.size(); ++i) {
    s.left[i] *= gain[i];
    s.right[i] *= gain[i];
  }
}

void normalisePeak(Stereo& s, double peakDb) {
  const double l = peakOf(s.left);
  const double r = peakOf(s.right);
  const double peak = l > r ? l : r;
  if (peak <= 0.0) return;
  const double gain = dbToGain(peakDb) / peak;
  for (double& x : s.left) x *= gain;
  for (double& x : s.right) x *= gain;
}

void normaliseRms(Stereo& s, double rmsDb) {
  const double l = rmsOf(s.left);
  const double r = rmsOf(s.right);
  const double rms = std::sqrt(0.5 * (l * l + r * r));
  if (rms <= 0.0) return;
  const double gain = dbToGain(rmsDb) / rms;
  for (double& x : s.left) x *= gain;
  for (double& x : s.right) x *= gain;
}

void fadeEdges(Signal& s, int sampleRate, double inSec, double outSec) {
  const std::size_t fadeIn = samplesFor(inSec, sampleRate);
  const std::size_t fadeOut = samplesFor(outSec, sampleRate);
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < fadeIn && i < n; ++i) {
    s[i] *= 0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(fadeIn));
  }
  for (std::size_t i = 0; i < fadeOut && i < n; ++i) {
    const double w =
        0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(fadeOut));
    s[n - 1 - i] *= w;
  }
}

void foldIntoLoop(Signal& s, std::size_t loopSamples) {
  for (std::size_t i = loopSamples; i < s.size(); ++i) s[i % loopSamples] += s[i];
  s.resize(loopSamples, 0.0);
}

void saturate(Signal& s, double drive) {
  const double norm = 1.0 / dtanh(drive);
  for (double& x : s) x = dtanh(drive * x) * norm;
}

void removeDc(Signal& s) {
  if (s.empty()) return;
  double sum = 0.0;
  for (double x : s) sum += x;
  const double mean = sum / static_cast<double>(s.size());
  for (double& x : s) x -= mean;
}

}  // namespace pelloran::soundmaker
