#pragma once

#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// The extra-ball offer.
std::string_view rewardText(CatalogueLanguage language);

/// The skip-level prompt.
std::string_view skipLevelText(CatalogueLanguage language);

/// The watch-a-video-to-continue prompt.
std::string_view watchToContinueText(CatalogueLanguage language);

/// The how-to-play title.
std::string_view howToPlayText(CatalogueLanguage language);

}  // namespace pelloran
