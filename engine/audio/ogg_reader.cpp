/*
 * Lets vorbisfile decode from bytes in memory through read, seek and tell callbacks over a cursor.
 * shape() comes first: it checks channels and rate and finds the loop, which sets the start frame.
 * read() and seek() work on the whole decoded stream and know nothing of the loop, so applying
 * loopStart() and the loop's length is left to the caller.
 */
#include "engine/audio/ogg_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/audio/sound_decoder.h"

namespace pelloran {
namespace {

// Asks the library for samples in the machine's own byte order, so its bytes can be copied
// straight into 16-bit integers.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

template <typename Cursor>
std::size_t memoryRead(void* into, std::size_t size, std::size_t count, void* source) {
  auto& cursor = *static_cast<Cursor*>(source);
  const std::size_t wanted = size * count;
  // The subtraction cannot wrap below zero, as memorySeek() keeps at within the bytes.
  const std::size_t n = std::min(wanted, cursor.bytes.size() - cursor.at);
  if (n > 0) std::memcpy(into, cursor.bytes.data() + cursor.at, n);
  cursor.at += n;
  return size == 0 ? 0 : n / size;
}

template <typename Cursor>
int memorySeek(void* source, ogg_int64_t offset, int whence) {
  auto& cursor = *static_cast<Cursor*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(cursor.at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(cursor.bytes.size());
  const ogg_int64_t target = base + offset;
  // The end itself is a valid target, since the library seeks there to learn the length; a refused
  // seek leaves the cursor where it was.
  if (target < 0 || target > static_cast<ogg_int64_t>(cursor.bytes.size())) return -1;
  cursor.at = static_cast<std::size_t>(target);
  return 0;
}

template <typename Cursor>
long memoryTell(void* source) {
  return static_cast<long>(static_cast<Cursor*>(source)->at);
}

PcmSound failure(std::string why) {
  PcmSound sound;
  sound.error = std::move(why);
  return sound;
}

}  // namespace

OggReader::OggReader(std::span<const std::uint8_t> bytes) : cursor{bytes, 0} {
  // No close callback: the bytes belong to the caller.
  const ov_callbacks callbacks{memoryRead<Cursor>, memorySeek<Cursor>, nullptr, memoryTell<Cursor>};
  open = ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) == 0;
}

OggReader::~OggReader() {
  // After a failed open the library has already cleaned up file.
  if (open) ov_clear(&file);
}

PcmSound OggReader::shape() {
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
  start = 0;
  const std::size_t loopFrom = commentNumber("LOOPSTART");
  const std::size_t length = commentNumber("LOOPLENGTH");
  // A loop that does not fit the stream is ignored and the whole stream plays. LOOPSTART=4800 and
  // LOOPLENGTH=96000 in 105600 frames give start 4800 and a length of 96000 frames.
  if (length > 0 && loopFrom + length <= sound.probedFrames) {
    start = loopFrom;
    sound.probedFrames = length;
  }
  return sound;
}

long OggReader::read(std::span<char> into) {
  if (!open) return -1;
  int section = 0;
  // The 2 and the 1 ask for 16-bit signed samples.
  return ov_read(&file, into.data(), static_cast<int>(into.size()), kBigEndian, 2, 1, &section);
}

bool OggReader::seek(std::size_t frame) {
  return open && ov_pcm_seek(&file, static_cast<ogg_int64_t>(frame)) == 0;
}

// A comment's whole-number value ("TAG=123"); 0 when absent or not a plain number. Read from the
// comment list itself: its lookup function lives in another library than vorbisfile's.
std::size_t OggReader::commentNumber(const char* tagName) {
  const std::string_view tag(tagName);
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
      // Tested before multiplying, so value stays below 2^44 and cannot overflow.
      if (c < '0' || c > '9' || value > (std::uint64_t{1} << 40)) return 0;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value <= std::numeric_limits<std::size_t>::max() ? static_cast<std::size_t>(value) : 0;
  }
  return 0;
}

}  // namespace pelloran
