#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_language.h"

namespace pelloran {

/// The languages the game's texts are written in; each text table has one entry per value,
/// in this order.
enum class CatalogueLanguage {
  English,
  French,
  Arabic,
  Dutch,
  German,
  Italian,
  Japanese,
  Polish,
  Portuguese,
  Russian,
  Spanish,
  Turkish,
  Chinese,
};

/// How many catalogue languages there are.
inline constexpr std::size_t kCatalogueLanguageCount = 13;

/// The language of every text: twelve system languages have their own, all others read English.
CatalogueLanguage catalogueLanguageFor(SystemLanguage language);

/// The language of the water hints, which keep the scene's text (nullopt) for a system
/// language outside the thirteen instead of falling back to English.
std::optional<CatalogueLanguage> waterHintLanguageFor(SystemLanguage language);

/// One text in every catalogue language, indexed by CatalogueLanguage.
using LocalizedText = std::array<std::string_view, kCatalogueLanguageCount>;

/// The text in one language.
constexpr std::string_view textIn(const LocalizedText& text, CatalogueLanguage language) {
  return text[static_cast<std::size_t>(language)];
}

/// Whether the language reads from the right, so a dialog's order of buttons reads from the right too.
constexpr bool readsRightToLeft(CatalogueLanguage language) { return language == CatalogueLanguage::Arabic; }

/// A text with its one '#' replaced by `value` (a number, a name), where the language puts it.
std::string withValue(std::string_view text, std::string_view value);

/// Compile-time guard for the tables: a language left out would read as an empty text.
constexpr bool everyLanguageFilled(const LocalizedText& text) {
  for (std::string_view entry : text) {
    if (entry.empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace pelloran
