/*
 * Decodes a window of a coded stream, `frames` long from `start`, taking only as much as each read
 * asks for. The constructor learns the window and rewinds to its beginning; read() then moves
 * `position` along and calls seek(0) to go round, while seek() sets or clears `ended`, the flag
 * that stops read().
 */
#include "engine/audio/sound_stream.h"

#include <algorithm>

#include "engine/audio/sound_decoder.h"

namespace pelloran {

// `bytes` has to be declared before `reader`, which is built from the member because the parameter
// has been moved from.
SoundStream::SoundStream(std::shared_ptr<const std::vector<std::uint8_t>> file, bool loop)
    : bytes(std::move(file)), reader(*bytes), looping(loop) {
  const PcmSound shape = reader.shape();
  if (!shape.error.empty()) return;
  channelCount = shape.channels;
  rate = shape.sampleRate;
  start = reader.loopStart();
  frames = shape.frames();
  if (!seek(0)) frames = 0;
}

bool SoundStream::seek(std::size_t frame) {
  if (frames == 0) return false;
  // In a clip of 1000 frames, 2300 becomes 300 when looping; otherwise position stops at 1000 and
  // ended is set without moving the reader.
  if (looping) frame %= frames;
  ended = frame >= frames;
  position = std::min(frame, frames);
  return ended || reader.seek(start + position);
}

std::size_t SoundStream::read(std::span<std::int16_t> out) {
  const auto channels = static_cast<std::size_t>(channelCount);
  std::size_t written = 0;
  while (!ended && written + channels <= out.size()) {
    if (position >= frames) {
      // Round again from the loop's first frame: the coder's seek is exact to the sample.
      if (!looping || !seek(0)) {
        ended = true;
        break;
      }
    }
    const std::size_t wanted = std::min(out.size() - written, (frames - position) * channels);
    // The reader counts in bytes, two to a sample.
    const std::span<char> into(reinterpret_cast<char*>(out.data() + written), wanted * 2);
    const long got = reader.read(into);
    if (got <= 0) {
      ended = true;  // damaged, or shorter than its header said: it ends here
      break;
    }
    const std::size_t samples = static_cast<std::size_t>(got) / 2;
    written += samples;
    position += samples / channels;
  }
  return written;
}

}  // namespace pelloran
