#pragma once

#include <cstdint>

namespace pelloran::soundmaker {

/// Seeded pseudo-random numbers (SplitMix64): the same seed gives the same noise everywhere.
class Rng {
 public:
  /// Starts the sequence at a fixed seed.
  explicit Rng(std::uint64_t seed) : state(seed) {}
  /// Next raw 64-bit value.
  std::uint64_t next();
  /// Uniform in [0, 1).
  double uniform();
  /// Uniform in [-1, 1): white noise.
  double bipolar();
  /// Uniform in [lo, hi).
  double range(double lo, double hi);

 private:
  std::uint64_t state = 0;
};

}  // namespace pelloran::soundmaker
