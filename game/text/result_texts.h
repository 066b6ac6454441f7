#pragma once

#include "game/core/levels.h"

#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// Title of the result panel when a level is won.
std::string_view levelClearedText(CatalogueLanguage language);

/// Message of the result panel when a level is lost.
std::string_view levelFailedText(CatalogueLanguage language);

/// Title after the last forest level (three lines).
std::string_view forestWorldCompletedText(CatalogueLanguage language);

/// Title after the last desert level (three lines).
std::string_view desertWorldCompletedText(CatalogueLanguage language);

/// Title after the last snow level (three lines).
std::string_view snowWorldCompletedText(CatalogueLanguage language);

/// The won-level title for this level: a world's last level (150, 224, 36) shows that world's
/// completed text, every other level the level-cleared text.
std::string_view levelClearedTextForLevel(CatalogueLanguage language, int level);

}  // namespace pelloran
