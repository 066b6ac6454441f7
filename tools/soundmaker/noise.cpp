/*
 * Steps a 64-bit state by a fixed amount and scrambles a copy of it; uniform() scales that value
 * to a double, which bipolar() and range() then stretch.
 */
#include "tools/soundmaker/noise.h"

namespace pelloran::soundmaker {

std::uint64_t Rng::next() {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the result can never round up to 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
double Rng::bipolar() { return uniform() * 2.0 - 1.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

}  // namespace pelloran::soundmaker
