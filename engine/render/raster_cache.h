#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/mapped_file.h"
#include "engine/render/render_types.h"

namespace pelloran {

class Log;

/// Rasterised SVGs kept on disk between sessions, so a start shows its first frame without
/// rasterising again. An entry is named by the SVG's content and the raster's size: a changed
/// file or a new size never meets a stale raster. The folder is kept under a size cap, the
/// entries used longest ago removed first. A folder that cannot be used is logged once and the
/// cache does nothing.
class RasterCache {
 public:
  /// A stored raster, read whole from its file (see MappedFile).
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

  /// What the entries may take together unless told otherwise: a new player's first session at
  /// 1280 × 720 (menus, the forest's first levels, their zooms) makes some 160 entries, 113 MiB,
  /// so this keeps two window sizes warm.
  static constexpr std::uint64_t kDefaultCapBytes = std::uint64_t{256} << 20;

  /// Entries live in `folder` (made on the first store); empty: no cache at all.
  RasterCache(Log& log, std::string folder, std::uint64_t capBytes = kDefaultCapBytes);

  /// A key for `svgBytes` drawn at `width` × `height` pixels.
  static std::string key(std::string_view svgBytes, int width, int height);

  /// The stored raster for `key`, marked as just used; none when missing or unreadable (cut
  /// short, not an entry, not a regular file), and an unreadable entry is removed. Safe to call
  /// from several threads at once.
  std::optional<Mapped> load(const std::string& key) const;
  /// True when an entry for `key` is there (not read: it may still turn out unreadable).
  bool has(const std::string& key) const;
  /// Keeps `image` under `key`; a reader in another process sees it whole or not at all. Then
  /// removes the entries used longest ago while the folder holds more than the cap. Safe to call
  /// from several threads at once.
  void store(const std::string& key, const Image& image);
  /// Removes the entry for `key`: one that loaded but could not be used, so it fails no other start.
  void forget(const std::string& key) const;

 private:
  std::string entryPath(const std::string& key) const;
  void keepUnderCap();

  Log& log;
  std::string dir;
  std::mutex storing;
  std::uint64_t cap = kDefaultCapBytes;
  // What the entries take, as counted at the first store and added to since; none before that.
  std::optional<std::uint64_t> folderBytes;
  bool failed = false;
};

}  // namespace pelloran
