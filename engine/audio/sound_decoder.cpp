#include "engine/audio/sound_decoder.h"

#include <vorbis/vorbisfile.h>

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
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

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
    for (std::uint8_t v : data) out.push_back(static_cast<std::int16_t>((v - 128) * 256));
  } else {
    out.resize(data.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<std::int16_t>(readU16(data, i * 2));
  }
  return out;
}

// Memory reader for vorbisfile's callbacks.
struct MemoryCursor {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

std::size_t memoryRead(void* into, std::size_t size, std::size_t count, void* source) {
  auto& cursor = *static_cast<MemoryCursor*>(source);
  const std::size_t wanted = size * count;
  const std::size_t n = std::min(wanted, cursor.bytes.size() - cursor.at);
  if (n > 0) std::memcpy(into, cursor.bytes.data() + cursor.at, n);
  cursor.at += n;
  return size == 0 ? 0 : n / size;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
  auto& cursor = *static_cast<MemoryCursor*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(cursor.at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(cursor.bytes.size());
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(cursor.bytes.size())) return -1;
  cursor.at = static_cast<std::size_t>(target);
  return 0;
}

long memoryTell(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->at); }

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
      if (fmt.sampleRate <= 0) return failure("bad sample rate");
      PcmSound sound;
      sound.channels = fmt.channels;
      sound.sampleRate = fmt.sampleRate;
      sound.samples = convertSamples(bytes.subspan(body, available), fmt.bits);
      sound.samples.resize(sound.frames() * static_cast<std::size_t>(sound.channels));
      return sound;
    }
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return failure(haveFormat ? "no data chunk" : "no format chunk");
}

namespace {

/// An open Ogg Vorbis stream over bytes in memory, closed with the object.
class OggReader {
 public:
  explicit OggReader(std::span<const std::uint8_t> bytes) : cursor{bytes, 0} {
    const ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
    open = ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) == 0;
  }
  ~OggReader() {
    if (open) ov_clear(&file);
  }
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  /// The stream's shape, or the reason it cannot be played; samples are not read. A stream that
  /// names its loop (comments LOOPSTART and LOOPLENGTH, in frames) is as long as the loop.
  PcmSound shape() {
    if (!open) return failure("not an Ogg Vorbis stream");
    PcmSound sound;
    const vorbis_info* info = ov_info(&file, -1);
    sound.channels = info ? info->channels : 0;
    sound.sampleRate = info ? static_cast<int>(info->rate) : 0;
    if (sound.channels != 1 && sound.channels != 2)
      return failure(std::to_string(sound.channels) + " channels are not supported");
    if (sound.sampleRate <= 0) return failure("bad sample rate");
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    sound.probedFrames = total > 0 ? static_cast<std::size_t>(total) : 0;
    loopStart = 0;
    const std::size_t start = commentNumber("LOOPSTART");
    const std::size_t length = commentNumber("LOOPLENGTH");
    if (length > 0 && start + length <= sound.probedFrames) {
      loopStart = start;
      sound.probedFrames = length;
    }
    return sound;
  }

  /// Where the sound starts in the decoded stream: past the guard before a named loop.
  std::size_t loopStart = 0;

  OggVorbis_File file{};

 private:
  // A comment's whole-number value ("TAG=123"); 0 when absent or not a plain number. Read from
  // the comment list itself: its lookup function lives in another library than vorbisfile's.
  std::size_t commentNumber(std::string_view tag) {
    const vorbis_comment* comments = ov_comment(&file, -1);
    for (int i = 0; comments && i < comments->comments; ++i) {
      const std::string_view entry(comments->user_comments[i],
                                   static_cast<std::size_t>(comments->comment_lengths[i]));
      if (entry.size() <= tag.size() || entry[tag.size()] != '=' ||
          entry.substr(0, tag.size()) != tag)
        continue;
      // 64 bits wherever size_t is narrower, so the bound means the same everywhere.
      std::uint64_t value = 0;
      for (char c : entry.substr(tag.size() + 1)) {
        if (c < '0' || c > '9' || value > (std::uint64_t{1} << 40)) return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
      }
      return value <= std::numeric_limits<std::size_t>::max() ? static_cast<std::size_t>(value) : 0;
    }
    return 0;
  }

  MemoryCursor cursor;
  bool open = false;
};

}  // namespace

PcmSound decodeOggVorbis(std::span<const std::uint8_t> bytes) {
  OggReader reader(bytes);
  PcmSound sound = reader.shape();
  if (!sound.error.empty()) return sound;
  OggVorbis_File& file = reader.file;
  const std::size_t total = sound.probedFrames;
  const auto channels = static_cast<std::size_t>(sound.channels);
  if (total == 0) return failure("an empty Ogg Vorbis stream");
  // The guard before a loop is decoded (the coder needs it) and dropped.
  std::size_t skip = reader.loopStart * channels;
  sound.samples.reserve(total * channels);
  char block[8192];
  int section = 0;
  for (;;) {
    const long got = ov_read(&file, block, sizeof block, kBigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) return failure("damaged Ogg Vorbis data");
    std::size_t count = static_cast<std::size_t>(got) / 2;
    const std::size_t dropped = std::min(skip, count);
    skip -= dropped;
    count = std::min(count - dropped, total * channels - sound.samples.size());
    const std::size_t start = sound.samples.size();
    sound.samples.resize(start + count);
    std::memcpy(sound.samples.data() + start, block + dropped * 2, count * 2);
    if (sound.samples.size() == total * channels) break;  // the guard after a loop is not needed
  }
  sound.probedFrames = 0;
  return sound;
}

PcmSound decodeSound(std::span<const std::uint8_t> bytes) {
  if (tagIs(bytes, 0, "RIFF")) return decodeWav(bytes);
  if (tagIs(bytes, 0, "OggS")) return decodeOggVorbis(bytes);
  return failure("neither a WAVE nor an Ogg Vorbis file");
}

PcmSound probeSound(std::span<const std::uint8_t> bytes) {
  if (tagIs(bytes, 0, "OggS")) return OggReader(bytes).shape();
  // A WAVE file's samples are a plain copy: reading them is as cheap as reading the header.
  return decodeSound(bytes);
}

}  // namespace pelloran
