#pragma once

// A strict reader of the WAV files the sound maker writes, kept apart from the writer so the
// tests check the bytes against the format rather than against the writer's own idea of it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelloran::soundmaker::testing {

/// Decoded samples, one list per channel.
struct WavData {
  bool valid = false;
  std::string problem;
  int sampleRate = 0;
  std::vector<std::vector<std::int16_t>> channels;
  std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

inline std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return std::string(b.begin() + long(at), b.begin() + long(at) + 4) == tag;
}

/// Parses a canonical 44-byte-header PCM WAV: mono, 16 bits, sizes consistent with the file.
inline WavData parseWav(const std::vector<std::uint8_t>& b) {
  WavData w;
  auto fail = [&](const char* why) {
    w.problem = why;
    return w;
  };
  if (b.size() < 44) return fail("shorter than a header");
  if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return fail("not RIFF/WAVE");
  if (le32(b, 4) != b.size() - 8) return fail("RIFF size does not match the file");
  if (!tagAt(b, 12, "fmt ") || le32(b, 16) != 16) return fail("no 16-byte fmt chunk");
  if (le16(b, 20) != 1) return fail("not PCM");
  if (le16(b, 22) != 1) return fail("not mono");
  w.sampleRate = int(le32(b, 24));
  if (le16(b, 34) != 16) return fail("not 16-bit");
  if (le16(b, 32) != 2 || le32(b, 28) != std::uint32_t(w.sampleRate) * 2) {
    return fail("block align or byte rate wrong");
  }
  if (!tagAt(b, 36, "data")) return fail("no data chunk");
  const std::uint32_t dataBytes = le32(b, 40);
  if (dataBytes != b.size() - 44 || dataBytes % 2 != 0) return fail("data size wrong");
  w.channels.resize(1);
  for (std::size_t i = 44; i < b.size(); i += 2) {
    w.channels[0].push_back(static_cast<std::int16_t>(le16(b, i)));
  }
  w.valid = true;
  return w;
}

}  // namespace pelloran::soundmaker::testing
