#pragma once

#include <string>
#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// Title of the comfort settings panel.
std::string_view settingsTitleText(CatalogueLanguage language);

/// Name of the calmer-effects option.
std::string_view reduceEffectsText(CatalogueLanguage language);

/// Name of the text size option.
std::string_view textSizeText(CatalogueLanguage language);

/// Name of the left-handed buttons option.
std::string_view leftHandedText(CatalogueLanguage language);

/// An option that is on.
std::string_view onText(CatalogueLanguage language);

/// An option that is off.
std::string_view offText(CatalogueLanguage language);

/// A percentage written as the language writes it ("150 %", "%150", "150٪").
std::string percentText(CatalogueLanguage language, int percent);

}  // namespace pelloran
