/*
 * Sines and exponentials are computed by reducing the argument to a small range, summing a short
 * series there and undoing the reduction. The other functions rest on sinTurns() or dexp(), so a
 * change in either reaches them.
 */
#include "tools/soundmaker/dsp_math.h"

#include <cmath>

namespace pelloran::soundmaker {
namespace {

constexpr double kLn2 = 0.69314718055994530942;

// Taylor series of sin on [-pi/4, pi/4]; the last term left out is below 1e-16.
double sinKernel(double x) {
  // Each term comes from the one before, without powers or factorials: k = 1 turns x into -x^3/6.
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int k = 1; k <= 8; ++k) {
    term = -term * x2 / static_cast<double>((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

double cosKernel(double x) {
  const double x2 = x * x;
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k <= 8; ++k) {
    term = -term * x2 / static_cast<double>((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}

}  // namespace

double sinTurns(double turns) {
  // Reduce to an eighth of a turn so the kernels only see |x| <= pi/4.
  const double t = turns - std::floor(turns);
  // For 0.3 turns, eighths is 2.4, octant 2 and x 0.4 * pi/4 = 0.314, so case 2 gives cos(0.314) =
  // 0.951.
  const double eighths = t * 8.0;
  const double octant = std::floor(eighths + 0.5);
  const double x = (eighths - octant) * (kPi / 4.0);
  // Just below a full turn octant rounds up to 8; the mask wraps it to 0, with x negative.
  switch (static_cast<int>(octant) & 7) {
    case 0:
      return sinKernel(x);
    case 1:
      // sin(pi/4 + x) expanded; the factor is the sine and cosine of pi/4.
      return (sinKernel(x) + cosKernel(x)) * 0.70710678118654752440;
    case 2:
      return cosKernel(x);
    case 3:
      return (cosKernel(x) - sinKernel(x)) * 0.70710678118654752440;
    case 4:
      return -sinKernel(x);
    case 5:
      return -(sinKernel(x) + cosKernel(x)) * 0.70710678118654752440;
    case 6:
      return -cosKernel(x);
    default:
      return (sinKernel(x) - cosKernel(x)) * 0.70710678118654752440;
  }
}

double cosTurns(double turns) { return sinTurns(turns + 0.25); }
double dsin(double x) { return sinTurns(x / kTwoPi); }
double dcos(double x) { return cosTurns(x / kTwoPi); }

double dexp(double x) {
  if (x < -745.0) return 0.0;
  if (x > 709.0) return HUGE_VAL;
  // Splits x into k * ln 2 + r with r at most about 0.35 in size. For x = 1, k is 1 and r 0.307,
  // giving 1.359 * 2 = 2.718.
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = x - k * kLn2;
  double term = 1.0;
  double sum = 1.0;
  for (int n = 1; n <= 16; ++n) {
    term = term * r / static_cast<double>(n);
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(k));
}

double dexp2(double x) { return dexp(x * kLn2); }

double dtanh(double x) {
  // Past 20 the result rounds to 1 anyway, and a large x would make e infinite and the quotient
  // NaN.
  if (x > 20.0) return 1.0;
  if (x < -20.0) return -1.0;
  const double e = dexp(2.0 * x);
  return (e - 1.0) / (e + 1.0);
}

// Twelve notes double the frequency: 81 gives 880 Hz.
double midiToHz(double note) { return 440.0 * dexp2((note - 69.0) / 12.0); }

// The constant is ln 10, so 20 dB gives a gain of 10.
double dbToGain(double db) { return dexp(db * (2.302585092994045684 / 20.0)); }

}  // namespace pelloran::soundmaker
