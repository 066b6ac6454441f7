/*
 * Turns the platform's language value into one of the catalogue's columns and fills the '#' slot
 * of a text. Both lookups run through the same switch, so a case added there changes the water
 * hints and the other texts together.
 */
#include "game/text/catalogue_language.h"

namespace pelloran {

// Chinese has the value 12, so 12 + 1 must give 13. The check holds only while Chinese stays the
// last enumerator.
static_assert(static_cast<std::size_t>(CatalogueLanguage::Chinese) + 1 == kCatalogueLanguageCount);

std::optional<CatalogueLanguage> waterHintLanguageFor(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English:
      return CatalogueLanguage::English;
    case SystemLanguage::French:
      return CatalogueLanguage::French;
    case SystemLanguage::Arabic:
      return CatalogueLanguage::Arabic;
    case SystemLanguage::Dutch:
      return CatalogueLanguage::Dutch;
    case SystemLanguage::German:
      return CatalogueLanguage::German;
    case SystemLanguage::Italian:
      return CatalogueLanguage::Italian;
    case SystemLanguage::Japanese:
      return CatalogueLanguage::Japanese;
    case SystemLanguage::Polish:
      return CatalogueLanguage::Polish;
    case SystemLanguage::Portuguese:
      return CatalogueLanguage::Portuguese;
    case SystemLanguage::Russian:
      return CatalogueLanguage::Russian;
    case SystemLanguage::Spanish:
      return CatalogueLanguage::Spanish;
    case SystemLanguage::Turkish:
      return CatalogueLanguage::Turkish;
    case SystemLanguage::Chinese:
      return CatalogueLanguage::Chinese;
    default:
      return std::nullopt;
  }
}

CatalogueLanguage catalogueLanguageFor(SystemLanguage language) {
  // Only the general Chinese value has the Chinese column; Korean, the separate Simplified /
  // Traditional values and every unlisted language read English.
  return waterHintLanguageFor(language).value_or(CatalogueLanguage::English);
}

// Replaces the first '#' only, and a text without one comes back unchanged: "#%" with "150" gives
// "150%". A '#' inside the value stays as it is.
std::string withValue(std::string_view text, std::string_view value) {
  std::string filled(text);
  if (const std::size_t at = filled.find('#'); at != std::string::npos) filled.replace(at, 1, value);
  return filled;
}

}  // namespace pelloran
