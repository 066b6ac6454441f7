/*
 * Turns samples into a complete WAV file in memory: a 44-byte header, then one 16-bit value per
 * sample. Integers are written byte by byte, lowest first, which makes the result independent of
 * the host's byte order.
 */
#include "tools/soundmaker/wav_file.h"

#include <cmath>
#include <string_view>

namespace pelloran::soundmaker {
namespace {

// For example, 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

std::int16_t quantise(double x) {
  // Rounds to the nearest step, with 0.5 giving 16384. The limits are checked before the cast
  // because converting a double outside the target range is undefined; the lower limit of -32767
  // keeps both sides symmetric.
  const double scaled = std::floor(x * 32767.0 + 0.5);
  if (scaled > 32767.0) return 32767;
  if (scaled < -32767.0) return -32767;
  return static_cast<std::int16_t>(scaled);
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // byte rate
  put16(out, 2);                                           // block align
  put16(out, 16);                                          // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  // The cast to unsigned keeps the two's complement bits, so -1 is stored as FF FF.
  for (double s : samples) put16(out, static_cast<std::uint16_t>(quantise(s)));
  return out;
}

}  // namespace pelloran::soundmaker
