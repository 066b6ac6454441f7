#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/font_settings.h"

namespace pelloran {

/// The default fonts' lookup kept between runs. fontconfig's start and its matches take some
/// 10 ms of CPU, and slow a window's start beside them, while their answer changes only when a
/// font or fontconfig's configuration does. The answer is kept with what it came from: the time
/// stamps of every font folder and configuration file fontconfig read and of the font files
/// named, the environment fontconfig reads, and what was asked; it is used while all of these
/// are as they were.
class FontSettingsCache {
 public:
  /// Kept as a file in `dir`; empty: nothing is kept and every lookup asks fontconfig.
  explicit FontSettingsCache(std::string dir);

  /// The defaults as last looked up, unless something they came from has changed.
  std::optional<FontSettings> load() const;
  /// Asks fontconfig for the defaults and keeps the answer for load().
  FontSettings lookUp() const;
  /// lookUp() on a thread of its own.
  std::future<FontSettings> lookUpAhead() const;

  /// Keeps `settings`, valid while the paths of `watched` (and the font files) stay as they are.
  void store(const FontSettings& settings, const std::vector<std::string>& watched) const;

 private:
  std::string file;
};

}  // namespace pelloran
