#pragma once

#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// Top line of the forest world's button.
std::string_view natureWorldTopText(CatalogueLanguage language);

/// Top line of the snow world's button.
std::string_view snowyWorldTopText(CatalogueLanguage language);

/// Top line of the desert world's button.
std::string_view desertWorldTopText(CatalogueLanguage language);

/// Bottom line of every world's button.
std::string_view worldText(CatalogueLanguage language);

/// Title of the quit confirmation.
std::string_view exitText(CatalogueLanguage language);

/// Question of the quit confirmation.
std::string_view areYouSureText(CatalogueLanguage language);

/// Title of the rate prompt.
std::string_view rateUsText(CatalogueLanguage language);

/// Body of the rate prompt.
std::string_view rateUsDescriptionText(CatalogueLanguage language);

/// Accept button of the rate prompt.
std::string_view okayText(CatalogueLanguage language);

/// Decline button of the rate prompt.
std::string_view laterText(CatalogueLanguage language);

/// Title of the locked-world pop-up.
std::string_view worldLockedText(CatalogueLanguage language);

/// How to open the desert world: 80 stars in the forest world.
std::string_view worldLockedDescriptionText(CatalogueLanguage language);

/// How to open the snow world: 40 stars in the desert world.
std::string_view snowLockedDescriptionText(CatalogueLanguage language);

}  // namespace pelloran
