/*
 * Pins the font changes that go with the catalogue's texts: per language for the two video
 * prompts, and per level for the result title. An adjustment states just the differences from the
 * label's own look, so an empty one means that the label stays as it is.
 */
#include "game/text/label_adjustments.h"

#include <gtest/gtest.h>

namespace pelloran {
namespace {

// One table row: the changes expected for each prompt in one language, where {} expects none.
struct AdjustmentCase {
  CatalogueLanguage language;
  LabelAdjustment skipLevel;
  LabelAdjustment watchToContinue;
};

TEST(LabelAdjustments, PromptLabelsPerLanguage) {
  const AdjustmentCase cases[] = {
      {CatalogueLanguage::English, {}, {}},
      {CatalogueLanguage::French, {.fontSize = 28}, {.fontSize = 25}},
      {CatalogueLanguage::Arabic, {.bold = true}, {.fontSize = 25, .bold = true}},
      {CatalogueLanguage::Dutch, {}, {.fontSize = 20}},
      {CatalogueLanguage::German, {.fontSize = 22}, {}},
      {CatalogueLanguage::Italian, {}, {.fontSize = 23}},
      {CatalogueLanguage::Japanese, {.fontSize = 23}, {}},
      {CatalogueLanguage::Polish, {}, {.fontSize = 25}},
      {CatalogueLanguage::Portuguese, {}, {.fontSize = 25}},
      {CatalogueLanguage::Russian, {.fontSize = 22, .bold = true}, {.fontSize = 25, .bold = true}},
      {CatalogueLanguage::Spanish, {}, {}},
      {CatalogueLanguage::Turkish, {}, {}},
      {CatalogueLanguage::Chinese, {}, {}},
  };
  for (const AdjustmentCase& c : cases) {
    EXPECT_EQ(skipLevelLabelAdjustment(c.language), c.skipLevel) << static_cast<int>(c.language);
    EXPECT_EQ(watchToContinueLabelAdjustment(c.language), c.watchToContinue)
        << static_cast<int>(c.language);
  }
}

TEST(LabelAdjustments, UnchangedMeansNoFieldSet) {
  // Dutch has an empty skip-level row in the table above; here its fields are read one by one,
  // without relying on the comparison operator.
  const LabelAdjustment dutch = skipLevelLabelAdjustment(CatalogueLanguage::Dutch);
  EXPECT_FALSE(dutch.fontSize.has_value());
  EXPECT_FALSE(dutch.bold);
  EXPECT_FALSE(dutch.lineSpacing.has_value());
}

TEST(LabelAdjustments, WorldCompletedTitlesGetSizeAndSpacing) {
  for (int level : {36, 150, 224}) {
    const LabelAdjustment title = resultTitleAdjustment(level);
    EXPECT_EQ(title.fontSize, 25) << level;
    EXPECT_EQ(title.lineSpacing, 1.0f) << level;
    EXPECT_FALSE(title.bold) << level;
  }
  // Takes the neighbours on both sides of each special level, so a range test such as level >= 36
  // would fail at 37.
  for (int level : {1, 35, 37, 149, 151, 223, 225}) {
    EXPECT_EQ(resultTitleAdjustment(level), LabelAdjustment{}) << level;
  }
}

}  // namespace
}  // namespace pelloran
