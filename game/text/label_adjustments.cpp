/*
 * Picks the font size, weight and line spacing a label needs so that its translated text suits it.
 * Two prompts look their change up in a per-language table, while the world-completed title uses
 * one fixed change for every language. The functions only return values and touch no label; a
 * caller passes the result to something like applyLabelAdjustment before setting the text.
 */
#include "game/text/label_adjustments.h"

#include <array>
#include <cstddef>

#include "game/text/result_texts.h"

namespace pelloran {
namespace {

using LabelAdjustments = std::array<LabelAdjustment, kCatalogueLanguageCount>;

// Only the languages listed with a change touch the label; the rest keep the scene's look.
constexpr LabelAdjustments kSkipLevel = {
    LabelAdjustment{},                              // English
    LabelAdjustment{.fontSize = 28},                // French
    LabelAdjustment{.bold = true},                  // Arabic
    LabelAdjustment{},                              // Dutch
    LabelAdjustment{.fontSize = 22},                // German
    LabelAdjustment{},                              // Italian
    LabelAdjustment{.fontSize = 23},                // Japanese
    LabelAdjustment{},                              // Polish
    LabelAdjustment{},                              // Portuguese
    LabelAdjustment{.fontSize = 22, .bold = true},  // Russian
    LabelAdjustment{},                              // Spanish
    LabelAdjustment{},                              // Turkish
    LabelAdjustment{},                              // Chinese
};

// Rows are matched by position only, so they must follow the order of CatalogueLanguage. A row
// left out shifts the later ones up and still compiles, with an empty adjustment filling the end.
constexpr LabelAdjustments kWatchToContinue = {
    LabelAdjustment{},                              // English
    LabelAdjustment{.fontSize = 25},                // French
    LabelAdjustment{.fontSize = 25, .bold = true},  // Arabic
    LabelAdjustment{.fontSize = 20},                // Dutch
    LabelAdjustment{},                              // German
    LabelAdjustment{.fontSize = 23},                // Italian
    LabelAdjustment{},                              // Japanese
    LabelAdjustment{.fontSize = 25},                // Polish
    LabelAdjustment{.fontSize = 25},                // Portuguese
    LabelAdjustment{.fontSize = 25, .bold = true},  // Russian
    LabelAdjustment{},                              // Spanish
    LabelAdjustment{},                              // Turkish
    LabelAdjustment{},                              // Chinese
};

// layOutWorldCompletedTitle places this title in a rectangle 108 high meant for three lines at
// size 25, so a larger size here needs that layout changed too.
constexpr LabelAdjustment kWorldCompletedTitle{.fontSize = 25, .lineSpacing = 1.0f};

LabelAdjustment adjustmentIn(const LabelAdjustments& table, CatalogueLanguage language) {
  // The index is not range-checked, so the language must be below kCatalogueLanguageCount. Index
  // 1, the French row, gives size 28 from kSkipLevel.
  return table[static_cast<std::size_t>(language)];
}

}  // namespace

LabelAdjustment skipLevelLabelAdjustment(CatalogueLanguage language) {
  return adjustmentIn(kSkipLevel, language);
}

LabelAdjustment watchToContinueLabelAdjustment(CatalogueLanguage language) {
  return adjustmentIn(kWatchToContinue, language);
}

LabelAdjustment worldCompletedTitleAdjustment() { return kWorldCompletedTitle; }

LabelAdjustment resultTitleAdjustment(int level) {
  // The empty adjustment leaves a label as it is; it does not undo a size or spacing applied
  // earlier.
  return isLastLevelOfWorld(level) ? kWorldCompletedTitle : LabelAdjustment{};
}

}  // namespace pelloran
