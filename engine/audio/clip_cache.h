#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace pelloran {

/// Clips of engines without a sound device (their length, channels and rate), by file, shared
/// across engines: a tool that plays a level thousands of times reads and decodes its music
/// once. Only for content that does not change while the cache lives.
class ClipCache {
 public:
  /// The clip kept for `path`; nullptr when none was kept.
  const AudioClip* find(const std::string& path) const;
  /// Keeps `clip` for `path`; a clip holding a device's buffer or a stream's bytes is refused (it
  /// belongs to an engine with a device).
  void keep(const std::string& path, const AudioClip& clip);

 private:
  std::unordered_map<std::string, AudioClip> clips;
};

}  // namespace pelloran
