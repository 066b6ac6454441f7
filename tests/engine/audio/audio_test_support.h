/*
 * Builds small WAV files in memory and writes them to disk, so that the audio tests need few
 * stored sound files. The pieces nest: little-endian numbers and square-wave samples form chunk
 * bodies, chunks are joined into a RIFF file, and monoWav() does all of it for the common case.
 * Tests that need an odd or broken file join the same pieces themselves.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pelloran::testing {

/// One RIFF chunk: tag, body (padded to an even size when written).
inline std::string riffChunk(const std::string& tag, const std::string& body) {
  std::string out = tag;
  // The size field holds the unpadded length. A body of "abc" records 3 but takes 12 bytes in the
  // file: tag, size, three bytes and one of padding.
  const auto n = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
  out += body;
  if (body.size() % 2) out.push_back('\0');
  return out;
}

// Lowest byte first: 0x1234 in two bytes gives 0x34, 0x12. At most four bytes may be asked for,
// since a wider shift of a 32-bit value is undefined.
inline std::string littleEndian(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return out;
}

/// The body of a "fmt " chunk.
inline std::string wavFormat(int format, int channels, int rate, int bits) {
  const int blockAlign = channels * bits / 8;
  return littleEndian(static_cast<std::uint32_t>(format), 2) +
         littleEndian(static_cast<std::uint32_t>(channels), 2) +
         littleEndian(static_cast<std::uint32_t>(rate), 4) +
         littleEndian(static_cast<std::uint32_t>(rate * blockAlign), 4) +
         littleEndian(static_cast<std::uint32_t>(blockAlign), 2) +
         littleEndian(static_cast<std::uint32_t>(bits), 2);
}

inline std::string riffWave(const std::string& chunks) {
  // The RIFF size leaves out its own eight-byte header but includes the four bytes of "WAVE".
  return "RIFF" + littleEndian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

/// 16-bit mono samples of a square wave (a clear, easily measured signal).
inline std::string squareWave16(int frames, int period, std::int16_t amplitude) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    // The first half of each period is high and the second low, and period must not be zero. The
    // cast keeps a negative sample's two's complement bits: -8000 becomes 57536.
    const auto v = static_cast<std::uint16_t>((i % period) < period / 2 ? amplitude : -amplitude);
    data += littleEndian(v, 2);
  }
  return data;
}

/// A 16-bit mono WAV file of `frames` square-wave samples.
inline std::string monoWav(int rate, int frames, std::int16_t amplitude = 8000) {
  return riffWave(riffChunk("fmt ", wavFormat(1, 1, rate, 16)) +
                  riffChunk("data", squareWave16(frames, 100, amplitude)));
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when the
  // function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace pelloran::testing
