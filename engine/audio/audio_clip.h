#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelloran {

/// A sound loaded from the content folder's sounds/ (WAV or Ogg Vorbis), shared by every source
/// that names it. A missing or broken file gives a clip that is not `loaded` and plays as nothing.
struct AudioClip {
  /// The file name under sounds/ it was asked for by.
  std::string name;
  /// Seconds at pitch 1; 0 when not loaded.
  double length = 0.0;
  int channels = 0;
  int sampleRate = 0;
  std::size_t frames = 0;
  /// False when the file was missing or could not be read.
  bool loaded = false;
  /// The output's buffer holding the whole sound; 0 when there is no sound device, and for a
  /// streamed clip.
  unsigned buffer = 0;
  /// The file's bytes of a clip decoded while it plays (long Ogg Vorbis music, with a device);
  /// null for a clip held whole.
  std::shared_ptr<const std::vector<std::uint8_t>> streamed;
};

}  // namespace pelloran
