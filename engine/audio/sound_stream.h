#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/ogg_reader.h"

namespace pelloran {

/// A long Ogg Vorbis clip (music) decoded a piece at a time while it plays, from the file's bytes
/// in memory: a few hundred kilobytes where the whole decoded piece would take tens of megabytes.
/// A clip that names its loop plays the loop alone, and a looping stream goes round it seamlessly.
class SoundStream {
 public:
  /// Opens the bytes, which the stream keeps alive; check ok().
  SoundStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool loop);
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  bool ok() const { return frames > 0; }
  int channels() const { return channelCount; }
  int sampleRate() const { return rate; }

  /// Goes to `frame` of the clip, wrapped into it when looping; false when refused.
  bool seek(std::size_t frame);
  void setLoop(bool loop) { looping = loop; }
  /// Fills `out` with the next interleaved samples; the count written is short of out.size()
  /// only at the end of a clip that does not loop (or at damaged data), and 0 after that.
  std::size_t read(std::span<std::int16_t> out);

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
  OggReader reader;
  int channelCount = 0;
  int rate = 0;
  std::size_t start = 0;   // the clip's first frame in the coded stream
  std::size_t frames = 0;  // the clip's length
  std::size_t position = 0;
  bool looping = false;
  bool ended = false;
};

}  // namespace pelloran
