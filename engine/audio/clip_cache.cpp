/*
 * Stores device-free clips by path for several engines to share; keeping a path again replaces its
 * earlier clip.
 */
#include "engine/audio/clip_cache.h"

namespace pelloran {

const AudioClip* ClipCache::find(const std::string& path) const {
  const auto it = clips.find(path);
  return it == clips.end() ? nullptr : &it->second;
}

void ClipCache::keep(const std::string& path, const AudioClip& clip) {
  if (clip.buffer == 0 && !clip.streamed) clips.insert_or_assign(path, clip);
}

}  // namespace pelloran
