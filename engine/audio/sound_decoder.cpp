/*
 * Turns the bytes of a WAVE or Ogg Vorbis file into 16-bit samples, choosing the decoder by the
 * first four bytes and not by a file name. Failures come back as a PcmSound with its error set, so
 * callers test that before anything else. probeSound() gives an Ogg file's channels, rate and
 * length without samples, while a WAVE file comes back complete; decodeSound() gives samples for
 * both.
 */
#include "engine/audio/sound_decoder.h"

#include "engine/audio/ogg_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace pelloran {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from little-endian bytes on any machine. There is no bounds check: the caller
// makes sure four bytes are there.
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return b.size() >= at + 4 && std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

PcmSound failure(std::string why) {
  PcmSound sound;
  sound.error = std::move(why);
  return sound;
}

struct WavFormat {
  std::uint16_t format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

std::vector<std::int16_t> convertSamples(std::span<const std::uint8_t> data, int bits) {
  std::vector<std::int16_t> out;
  if (bits == 8) {
    out.reserve(data.size());
    // 8-bit WAVE samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (std::uint8_t v : data) out.push_back(static_cast<std::int16_t>((v - 128) * 256));
  } else {
    out.resize(data.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<std::int16_t>(readU16(data, i * 2));
  }
  return out;
}

}  // namespace

PcmSound decodeWav(std::span<const std::uint8_t> bytes) {
  if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) return failure("not a RIFF WAVE file");
  WavFormat fmt;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = readU32(bytes, at + 4);
    const std::size_t body = at + 8;
    // Writers that stream sometimes leave the size too large: take what is there.
    const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
    if (tagIs(bytes, at, "fmt ")) {
      if (available < 16) return failure("format chunk too short");
      fmt.format = readU16(bytes, body);
      fmt.channels = readU16(bytes, body + 2);
      fmt.sampleRate = static_cast<int>(readU32(bytes, body + 4));
      fmt.bits = readU16(bytes, body + 14);
      // An extensible header holds the real format code in the first two bytes of its subformat,
      // 24 bytes into the chunk.
      if (fmt.format == kFormatExtensible && available >= 26)
        fmt.format = readU16(bytes, body + 24);
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      if (!haveFormat) return failure("data before the format chunk");
      if (fmt.format != kFormatPcm)
        return failure("not PCM (format " + std::to_string(fmt.format) + ")");
      if (fmt.bits != 8 && fmt.bits != 16)
        return failure(std::to_string(fmt.bits) + "-bit samples are not supported");
      if (fmt.channels != 1 && fmt.channels != 2)
        return failure(std::to_string(fmt.channels) + " channels are not supported");
      // A rate of 2^31 or more turns negative in the cast above and is refused here too.
      if (fmt.sampleRate <= 0) return failure("bad sample rate");
      PcmSound sound;
      sound.channels = fmt.channels;
      sound.sampleRate = fmt.sampleRate;
      sound.samples = convertSamples(bytes.subspan(body, available), fmt.bits);
      // Leaves a whole number of frames, so stereo data cannot end on a lone left sample.
      sound.samples.resize(sound.frames() * static_cast<std::size_t>(sound.channels));
      return sound;
    }
    // Steps by the declared size: a chunk of 5 bytes is followed by the next at body + 6, and a
    // size past the end of the file ends the loop.
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return failure(haveFormat ? "no data chunk" : "no format chunk");
}

PcmSound decodeOggVorbis(std::span<const std::uint8_t> bytes) {
  OggReader reader(bytes);
  PcmSound sound = reader.shape();
  if (!sound.error.empty()) return sound;
  const std::size_t total = sound.probedFrames;
  const auto channels = static_cast<std::size_t>(sound.channels);
  if (total == 0) return failure("an empty Ogg Vorbis stream");
  // The guard before a loop is decoded (the coder needs it) and dropped.
  std::size_t skip = reader.loopStart() * channels;
  sound.samples.reserve(total * channels);
  char block[8192];
  for (;;) {
    const long got = reader.read(block);
    if (got == 0) break;
    if (got < 0) return failure("damaged Ogg Vorbis data");
    std::size_t count = static_cast<std::size_t>(got) / 2;
    // The guard may end inside a block: with 1408 samples left to skip and 4096 decoded, 2688 are
    // kept.
    const std::size_t dropped = std::min(skip, count);
    skip -= dropped;
    count = std::min(count - dropped, total * channels - sound.samples.size());
    const std::size_t start = sound.samples.size();
    sound.samples.resize(start + count);
    std::memcpy(sound.samples.data() + start, block + dropped * 2, count * 2);
    if (sound.samples.size() == total * channels) break;  // the guard after a loop is not needed
  }
  // The probe's count can exceed what was decoded when the stream ends early, so it is cleared
  // once the samples are there.
  sound.probedFrames = 0;
  return sound;
}

PcmSound decodeSound(std::span<const std::uint8_t> bytes) {
  if (tagIs(bytes, 0, "RIFF")) return decodeWav(bytes);
  if (tagIs(bytes, 0, "OggS")) return decodeOggVorbis(bytes);
  return failure("neither a WAVE nor an Ogg Vorbis file");
}

PcmSound probeSound(std::span<const std::uint8_t> bytes) {
  // Damage further into the audio data goes unnoticed here and shows when the samples are decoded.
  if (tagIs(bytes, 0, "OggS")) return OggReader(bytes).shape();
  // A WAVE file's samples are a plain copy: reading them is as cheap as reading the header.
  return decodeSound(bytes);
}

}  // namespace pelloran
