#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelloran {

struct PcmSound;

/// An open Ogg Vorbis stream over bytes in memory (which must outlive it), closed with the
/// object. Internal to the audio folder: the decoder reads whole clips with it, SoundStream
/// reads music a piece at a time.
class OggReader {
 public:
  explicit OggReader(std::span<const std::uint8_t> bytes);
  ~OggReader();
  OggReader(const OggReader&) = delete;
  OggReader& operator=(const OggReader&) = delete;

  /// The stream's shape, or the reason it cannot be played; samples are not read. A stream that
  /// names its loop (comments LOOPSTART and LOOPLENGTH, in frames) is as long as the loop.
  PcmSound shape();
  /// Where the sound starts in the decoded stream: past the guard before a named loop. Set by
  /// shape().
  std::size_t loopStart() const { return start; }
  /// Decodes the next 16-bit samples into `into`; bytes written, 0 at the end, < 0 on damage.
  long read(std::span<char> into);
  /// Goes to a frame of the decoded stream (guards included), sample-exactly; false if refused.
  bool seek(std::size_t frame);

 private:
  struct Cursor {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
  };
  std::size_t commentNumber(const char* tag);

  Cursor cursor;
  OggVorbis_File file{};
  bool open = false;
  std::size_t start = 0;
};

}  // namespace pelloran
