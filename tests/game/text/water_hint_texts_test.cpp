/*
 * Checks the hints that tell the player to keep bottles out of the water, for levels 25, 27 and
 * 28. The first three tests call waterHintText with a catalogue language and a level; the last
 * goes through waterHintFor, which takes the system language instead. Both give an empty optional
 * where there is no hint. Expected texts are complete strings, so the spaces and line breaks that
 * place the arrows are part of what is checked.
 */
#include "game/text/water_hint_texts.h"

#include <gtest/gtest.h>

namespace pelloran {
namespace {

struct HintCase {
  CatalogueLanguage language;
  const char* expected;
};

// The arrow layout depends on the language and can't be built from one template. English has two
// groups of arrows on two rows, French, German and Italian spread the sentence over two lines and
// keep one arrow row, and Dutch has a single group.
TEST(WaterHintText, LevelTwentySevenInEveryLanguage) {
  const HintCase cases[] = {
      {CatalogueLanguage::English,
       "Bottles should not fall in water\n            ↓↓↓                         ↓↓↓              "
       "             \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::French,
       "Les bouteilles ne devraient pas\n          tomber dans l'eau\n            ↓↓↓              "
       "           ↓↓↓"},
      {CatalogueLanguage::Arabic,
       "يجب ألا تقع الزجاجات في الماء\n            ↓↓↓                         ↓↓↓                 "
       "          \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Dutch,
       "Flessen mogen niet in water vallen\n                    ↓↓↓\n                     ↓↓"},
      {CatalogueLanguage::German,
       "Flaschen sollten nichtins Wasser\n                   fallen\n            ↓↓↓               "
       "          ↓↓↓"},
      {CatalogueLanguage::Italian,
       "Le bottiglie non dovrebbero cadere\n                   in acqua\n            ↓↓↓           "
       "              ↓↓↓"},
      {CatalogueLanguage::Japanese,
       "ボトルは水に落ちてはいけません\n            ↓↓↓                         ↓↓↓                "
       "           \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Polish,
       "Butelki nie powinny spaść do wody\n            ↓↓↓                         ↓↓↓             "
       "              \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Portuguese,
       "Garrafas não devem cair na água\n            ↓↓↓                         ↓↓↓               "
       "            \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Russian,
       "Бутылки не должны падать в воду\n            ↓↓↓                         ↓↓↓               "
       "            \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Spanish,
       "Las botellas no deben caer en el agua\n            ↓↓↓                         ↓↓↓         "
       "                  \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Turkish,
       "Şişeler suya düşmemelidir\n            ↓↓↓                         ↓↓↓                     "
       "      \n             ↓↓                          ↓↓"},
      {CatalogueLanguage::Chinese,
       "          瓶不应该落入水中\n            ↓↓↓                         ↓↓↓                    "
       "       \n             ↓↓                          ↓↓"},
  };
  for (const HintCase& c : cases) {
    // All rows fail at the same source line, so the language's number is printed to tell them
    // apart.
    EXPECT_EQ(waterHintText(c.language, 27), c.expected) << static_cast<int>(c.language);
  }
}

// Unlike level 27, these levels have one group of arrows in the middle. German has one arrow row
// because its sentence already takes two lines, while English has two.
TEST(WaterHintText, LevelsTwentyFiveAndTwentyEightShareTheirHint) {
  const char* const german =
      "Flaschen sollten nichtins Wasser\n                   fallen\n                    ↓↓↓";
  EXPECT_EQ(waterHintText(CatalogueLanguage::German, 25), german);
  EXPECT_EQ(waterHintText(CatalogueLanguage::German, 28), german);
  EXPECT_EQ(waterHintText(CatalogueLanguage::English, 28),
            "Bottles should not fall in water\n                    ↓↓↓\n                     ↓↓");
}

// Levels 24, 26 and 29 border the levels with hints. A range check from 25 to 28 would wrongly
// give 26 a hint.
TEST(WaterHintText, OtherLevelsHaveNoHint) {
  for (int level : {0, 24, 26, 29, 36, 150}) {
    EXPECT_EQ(waterHintText(CatalogueLanguage::English, level), std::nullopt) << level;
  }
}

// An empty result comes from either cause: a language without a catalogue text, or a level without
// a hint. Chinese has a text, but ChineseSimplified is a separate value and gets none.
TEST(WaterHintFor, KeepsTheSceneTextOutsideTheThirteenLanguages) {
  EXPECT_EQ(waterHintFor(SystemLanguage::Korean, 25), std::nullopt);
  EXPECT_EQ(waterHintFor(SystemLanguage::ChineseSimplified, 27), std::nullopt);
  EXPECT_EQ(waterHintFor(SystemLanguage::Unknown, 28), std::nullopt);
  EXPECT_EQ(waterHintFor(SystemLanguage::English, 26), std::nullopt);
  EXPECT_EQ(waterHintFor(SystemLanguage::Chinese, 25),
            "          瓶不应该落入水中\n                    ↓↓↓\n                     ↓↓");
  EXPECT_EQ(waterHintFor(SystemLanguage::English, 25),
            "Bottles should not fall in water\n                    ↓↓↓\n                     ↓↓");
}

}  // namespace
}  // namespace pelloran
