#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/mapped_file.h"
#include "engine/render/render_types.h"

namespace pelloran {

class Log;

/// Rasterised SVGs kept on disk between sessions, so a start shows its first frame without
/// rasterising again. An entry is named by the SVG's content and the raster's size: a changed
/// file or a new size never meets a stale raster. A folder that cannot be used is logged once
/// and the cache does nothing.
class RasterCache {
 public:
  /// A stored raster read where it lies in its file, mapped: no copy, and its pages stay the
  /// system's file cache's, shared and dropped under memory pressure, rather than the game's.
  class Mapped {
   public:
    int width() const { return w; }
    int height() const { return h; }
    /// Rows of RGBA bytes, top first, without padding.
    const std::uint8_t* rgba() const { return pixels; }

   private:
    friend class RasterCache;
    MappedFile file;
    const std::uint8_t* pixels = nullptr;
    int w = 0;
    int h = 0;
  };

  /// Entries live in `folder` (made on the first store); empty: no cache at all.
  RasterCache(Log& log, std::string folder);

  /// A key for `svgBytes` drawn at `width` × `height` pixels.
  static std::string key(std::string_view svgBytes, int width, int height);

  /// The stored raster for `key`; none when missing or unreadable (cut short, not an entry).
  std::optional<Mapped> load(const std::string& key) const;
  /// Keeps `image` under `key`; a reader in another process sees it whole or not at all.
  void store(const std::string& key, const Image& image);

 private:
  std::string entryPath(const std::string& key) const;

  Log& log;
  std::string dir;
  bool failed = false;
};

}  // namespace pelloran
