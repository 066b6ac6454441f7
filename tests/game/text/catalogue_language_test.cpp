/*
 * Checks how a device language is turned into a column of the text catalogue. Both functions agree
 * on the languages that have a column, but differ on the rest: catalogueLanguageFor falls back to
 * English, while waterHintLanguageFor returns no value. The map of own columns serves twice, as
 * the expected pairs in one test and as the list of exceptions in another.
 */
#include "game/text/catalogue_language.h"

#include <gtest/gtest.h>

#include <map>

namespace pelloran {
namespace {

// The twelve system languages that have a column of their own.
const std::map<SystemLanguage, CatalogueLanguage> kOwnColumns = {
    {SystemLanguage::French, CatalogueLanguage::French},
    {SystemLanguage::Arabic, CatalogueLanguage::Arabic},
    {SystemLanguage::Dutch, CatalogueLanguage::Dutch},
    {SystemLanguage::German, CatalogueLanguage::German},
    {SystemLanguage::Italian, CatalogueLanguage::Italian},
    {SystemLanguage::Japanese, CatalogueLanguage::Japanese},
    {SystemLanguage::Polish, CatalogueLanguage::Polish},
    {SystemLanguage::Portuguese, CatalogueLanguage::Portuguese},
    {SystemLanguage::Russian, CatalogueLanguage::Russian},
    {SystemLanguage::Spanish, CatalogueLanguage::Spanish},
    {SystemLanguage::Turkish, CatalogueLanguage::Turkish},
    {SystemLanguage::Chinese, CatalogueLanguage::Chinese},
};

TEST(CatalogueLanguageFor, TwelveLanguagesSelectTheirOwnColumn) {
  for (const auto& [system, catalogue] : kOwnColumns) {
    EXPECT_EQ(catalogueLanguageFor(system), catalogue) << static_cast<int>(system);
  }
}

TEST(CatalogueLanguageFor, EnglishKoreanUnknownAndSeparateChineseValuesReadEnglish) {
  for (SystemLanguage system :
       {SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Unknown,
        SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional}) {
    EXPECT_EQ(catalogueLanguageFor(system), CatalogueLanguage::English) << static_cast<int>(system);
  }
}

TEST(CatalogueLanguageFor, EveryOtherSystemLanguageReadsEnglish) {
  // Relies on Unknown being the highest value of the enum, with the values counted up from 0; a
  // language placed after Unknown would not be visited.
  for (int value = 0; value <= static_cast<int>(SystemLanguage::Unknown); ++value) {
    const auto system = static_cast<SystemLanguage>(value);
    // English is not in the map, so it is checked here along with the languages that fall back to
    // it.
    if (!kOwnColumns.contains(system)) {
      EXPECT_EQ(catalogueLanguageFor(system), CatalogueLanguage::English) << value;
    }
  }
}

TEST(WaterHintLanguageFor, ServesTheThirteenAndNothingElse) {
  EXPECT_EQ(waterHintLanguageFor(SystemLanguage::English), CatalogueLanguage::English);
  EXPECT_EQ(waterHintLanguageFor(SystemLanguage::Turkish), CatalogueLanguage::Turkish);
  EXPECT_EQ(waterHintLanguageFor(SystemLanguage::Chinese), CatalogueLanguage::Chinese);
  // Four of these also appear in the English fallback test above; here they must give nullopt, so
  // a caller can tell "no hint" from "English hint".
  for (SystemLanguage system :
       {SystemLanguage::Korean, SystemLanguage::Unknown, SystemLanguage::ChineseSimplified,
        SystemLanguage::ChineseTraditional, SystemLanguage::Swedish}) {
    EXPECT_EQ(waterHintLanguageFor(system), std::nullopt) << static_cast<int>(system);
  }
}

}  // namespace
}  // namespace pelloran
