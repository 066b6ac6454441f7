#pragma once

#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// Title of the rating prompt the rate-prompt package opens.
std::string_view ratePromptTitleText(CatalogueLanguage language);

/// Why the rating prompt asks.
std::string_view ratePromptBodyText(CatalogueLanguage language);

/// The rating prompt's button that opens the store page.
std::string_view rateNowText(CatalogueLanguage language);

/// The rating prompt's button that asks again another time.
std::string_view rateLaterText(CatalogueLanguage language);

/// The rating prompt's button that never asks again.
std::string_view rateNeverText(CatalogueLanguage language);

}  // namespace pelloran
