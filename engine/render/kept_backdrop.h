#pragma once

// Internal to engine/render: a start's first backdrop, kept between sessions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/mapped_file.h"

namespace pelloran {

class Log;

/// The backdrop composed for a start's first view, kept in the cache folder, so that the next
/// start shows its first frame with one copy instead of reading and drawing every layer under
/// it. The file names everything its pixels came from (the renderer and the build, the view,
/// the digests of the drawables it holds, the stamps of the art files they were drawn from):
/// a picture that would differ from a fresh one is never shown. One file, for the last start.
class KeptBackdrop {
 public:
  struct Picture {
    MappedFile file;
    /// Rows of ARGB8888 pixels, the backdrop texture's format, top first, without padding.
    const std::uint8_t* pixels = nullptr;
    /// How many of the leading drawables it shows.
    std::size_t held = 0;
  };

  /// Kept in `folder` (nothing kept when empty), for pictures drawn by `rendererName`.
  KeptBackdrop(Log& log, std::string folder, const std::string& rendererName);

  /// The kept picture, when it was made `width` × `height` for `view`, the digests of what it
  /// holds begin `leading`, and none of its art files has changed since.
  std::optional<Picture> load(std::uint64_t view, std::span<const std::uint64_t> leading, int width,
                              int height) const;
  /// Keeps `pixels` as the picture of the drawables digested `held`, drawn from `files`, for `view`.
  void store(std::uint64_t view, std::span<const std::uint64_t> held, std::span<const std::string> files, int width,
             int height, std::span<const std::uint8_t> pixels);

 private:
  std::string path() const;

  Log& log;
  std::string dir;
  std::string environment;
  bool failed = false;
};

}  // namespace pelloran
