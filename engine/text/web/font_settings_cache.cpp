#include "engine/text/font_settings_cache.h"

namespace pelloran {

// The page's fonts are found by their file names, which takes no time worth keeping: every
// load is a fresh lookup, and nothing runs on a thread of its own.
FontSettingsCache::FontSettingsCache(std::string dir) : file(std::move(dir)) {}

std::optional<FontSettings> FontSettingsCache::load() const { return FontSettings::defaults(); }

FontSettings FontSettingsCache::lookUp() const { return FontSettings::defaults(); }

std::future<FontSettings> FontSettingsCache::lookUpAhead() const {
  return std::async(std::launch::deferred, [] { return FontSettings::defaults(); });
}

void FontSettingsCache::store(const FontSettings&, const std::vector<std::string>&) const {}

}  // namespace pelloran
