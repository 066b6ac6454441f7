#pragma once

#include <cstdint>
#include <vector>

namespace pelloran::soundmaker {

/// Encodes samples in [-1, 1] as a 16-bit PCM mono WAV file, little-endian whatever the host.
/// Samples beyond the range are clamped, never wrapped.
std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples, int sampleRate);

}  // namespace pelloran::soundmaker
