/*
 * Provides the warning about bottles and water for the few levels that have one, with arrows drawn
 * in text characters beneath the sentence. A request passes two filters: waterHintFor first turns
 * the system language into a catalogue language, then waterHintText picks a table by level number.
 * Either step can end without a hint, which is reported as an empty optional and not as an empty
 * string, so callers must test the result before using it.
 */
#include "game/text/water_hint_texts.h"

namespace pelloran {
namespace {

// Each entry is three lines high. Where the sentence fits on one line, two arrow rows follow, the
// lower one a space further in and one arrow shorter, so that it narrows downwards. The French,
// German and Italian sentences take two lines, so those entries keep just one arrow row. The
// arrows are positioned with spaces, so a different font or text size moves them on screen.
constexpr LocalizedText kHintLevels25And28 = {
    // English
    "Bottles should not fall in water\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // French
    "Les bouteilles ne devraient pas\n"
    "          tomber dans l'eau\n"
    "                    ↓↓↓",
    // Arabic
    "يجب ألا تقع الزجاجات في الماء\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Dutch
    "Flessen mogen niet in water vallen\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // German
    "Flaschen sollten nichtins Wasser\n"
    "                   fallen\n"
    "                    ↓↓↓",
    // Italian
    "Le bottiglie non dovrebbero cadere\n"
    "                   in acqua\n"
    "                    ↓↓↓",
    // Japanese
    "ボトルは水に落ちてはいけません\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Polish
    "Butelki nie powinny spaść do wody\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Portuguese
    "Garrafas não devem cair na água\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Russian
    "Бутылки не должны падать в воду\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Spanish
    "Las botellas no deben caer en el agua\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Turkish
    "Şişeler suya düşmemelidir\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // Chinese
    "          瓶不应该落入水中\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
};
static_assert(everyLanguageFilled(kHintLevels25And28));

// Where a row draws two arrow groups side by side, the run of spaces between them sets their
// distance. In the lower arrow row that gap is one space wider, because each group there starts
// one space further in.
constexpr LocalizedText kHintLevel27 = {
    // English
    "Bottles should not fall in water\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // French
    "Les bouteilles ne devraient pas\n"
    "          tomber dans l'eau\n"
    "            ↓↓↓                         ↓↓↓",
    // Arabic
    "يجب ألا تقع الزجاجات في الماء\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Dutch
    "Flessen mogen niet in water vallen\n"
    "                    ↓↓↓\n"
    "                     ↓↓",
    // German
    "Flaschen sollten nichtins Wasser\n"
    "                   fallen\n"
    "            ↓↓↓                         ↓↓↓",
    // Italian
    "Le bottiglie non dovrebbero cadere\n"
    "                   in acqua\n"
    "            ↓↓↓                         ↓↓↓",
    // Japanese
    "ボトルは水に落ちてはいけません\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Polish
    "Butelki nie powinny spaść do wody\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Portuguese
    "Garrafas não devem cair na água\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Russian
    "Бутылки не должны падать в воду\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Spanish
    "Las botellas no deben caer en el agua\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Turkish
    "Şişeler suya düşmemelidir\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
    // Chinese
    "          瓶不应该落入水中\n"
    "            ↓↓↓                         ↓↓↓                           \n"
    "             ↓↓                          ↓↓",
};
static_assert(everyLanguageFilled(kHintLevel27));

}  // namespace

// Levels 25 and 28 share one table and 27 has its own. Level 26 lies between them but has no case,
// so it gets nullopt like any other number.
std::optional<std::string_view> waterHintText(CatalogueLanguage language, int level) {
  switch (level) {
    case 25:
    case 28:
      return textIn(kHintLevels25And28, language);
    case 27:
      return textIn(kHintLevel27, language);
    default:
      return std::nullopt;
  }
}

// A system language without a hint language gets no hint at any level; there is no fall back to
// English at this point. With a hint language, level 27 returns its text and level 26 still
// returns nullopt.
std::optional<std::string_view> waterHintFor(SystemLanguage language, int level) {
  const std::optional<CatalogueLanguage> hintLanguage = waterHintLanguageFor(language);
  // Must come before the dereference below, since reading an empty optional with * is undefined
  // behaviour.
  if (!hintLanguage) {
    return std::nullopt;
  }
  return waterHintText(*hintLanguage, level);
}

}  // namespace pelloran
