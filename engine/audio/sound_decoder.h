#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelloran {

/// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
  std::vector<std::int16_t> samples;
  int channels = 0;
  int sampleRate = 0;
  /// Empty when decoding worked; otherwise why it did not (samples are then empty).
  std::string error;
  /// Frames of a sound only probed (probeSound), whose samples were not decoded.
  std::size_t probedFrames = 0;

  /// Sample frames (one sample per channel).
  std::size_t frames() const {
    if (samples.empty()) return probedFrames;
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  /// Length in seconds at normal pitch.
  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
  }
};

/// Reads a RIFF WAVE file's bytes: PCM of 8 or 16 bits, mono or stereo.
PcmSound decodeWav(std::span<const std::uint8_t> bytes);
/// Reads an Ogg Vorbis file's bytes (mono or stereo).
PcmSound decodeOggVorbis(std::span<const std::uint8_t> bytes);
/// Chooses the decoder by the bytes' signature ("RIFF" or "OggS").
PcmSound decodeSound(std::span<const std::uint8_t> bytes);
/// Channels, rate and length of a sound without its samples: an Ogg Vorbis stream's length is
/// read from its last page, not decoded (so damage past its headers goes unnoticed here).
PcmSound probeSound(std::span<const std::uint8_t> bytes);

}  // namespace pelloran
