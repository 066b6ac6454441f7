/*
 * Supplies the texts shown when a level ends, in thirteen languages, and picks the right title for
 * a won level. The texts sit in compile-time tables ordered by language, and one small function
 * per table looks up its row through textIn. levelClearedTextForLevel sits on top of these
 * functions: it compares the level number with the last level of each world and calls either that
 * world's function or the general one. The lost-level text is outside that choice and has to be
 * asked for directly. Nothing here keeps state, so calls may come in any order.
 */
#include "game/text/result_texts.h"

namespace pelloran {
namespace {

// The last level of each world; world numbers are not in level order.
constexpr int kLastForestLevel = 150;
// The three last-level numbers serve as case labels in levelClearedTextForLevel, so they must stay
// compile-time constants and differ from one another; two equal values would not compile.
constexpr int kLastDesertLevel = 224;
constexpr int kLastSnowLevel = 36;

// Rows are matched to languages by position, and the trailing comments are only labels. Swapping
// two rows would still compile, but would show players the wrong language.
constexpr LocalizedText kLevelCleared = {
    "Level Cleared",        // English
    "Niveau effacé",        // French
    "نجاح المستوى",         // Arabic
    "Niveau gewist",        // Dutch
    "Level abgeschlossen",  // German
    "Livello finito",       // Italian
    "レベルクリア",         // Japanese
    "Poziom wyczyszczone",  // Polish
    "Nível concluído",      // Portuguese
    "Уровень очищен",       // Russian
    "Nivel completado",     // Spanish
    "Seviye tamamlandı",    // Turkish
    "等级完成",             // Chinese
};
static_assert(everyLanguageFilled(kLevelCleared));

constexpr LocalizedText kLevelFailed = {
    "Level Failed",          // English
    "Niveau échoué",         // French
    "فشل المستوى",           // Arabic
    "Level niet gehaald",    // Dutch
    "Level gescheitert",     // German
    "Livello fallito",       // Italian
    "レベルに失敗しました",  // Japanese
    "Poziom nieudany",       // Polish
    "Nível falhado",         // Portuguese
    "Уровень провален",      // Russian
    "Nivel fracasado",       // Spanish
    "Seviye geçilemedi",     // Turkish
    "级别失败",              // Chinese
};
static_assert(everyLanguageFilled(kLevelFailed));

// Each language's entry is built from three adjacent string literals that the compiler joins into
// one, so only the comma after the third ends the entry. Leaving that comma out would merge two
// languages into one row and move each later row up by one place. Each entry contains two line
// breaks and so gives three lines; a new translation should keep that number. Spaces beside the
// breaks are part of the text.
constexpr LocalizedText kForestWorldCompleted = {
    // English
    "Congratulations! \n"
    " You have cleared \n"
    " all Forest world Levels.",
    // French
    "Toutes nos félicitations!\n"
    " Tous les niveaux de \n"
    " Forest World ont terminé.",
    // Arabic
    "تهانينا!\n"
    " جميع المستويات \n"
    " تطهيرها في عالم الغابات",
    // Dutch
    "Hartelijk gefeliciteerd!\n"
    " Je hebt alle levels in\n"
    " de Forest World gewist.",
    // German
    "Herzliche Glückwünsche! \n"
    " Du hast alle Wald \n"
    " World Levels beendet.",
    // Italian
    "Complimenti!\n"
    " Hai finito tutti i \n"
    " livelli del mondo della foresta.",
    // Japanese
    "おめでとう！\n"
    " フォレストワールドのす \n"
    " べてのレベルがクリアされました。",
    // Polish
    "Gratulacje! \n"
    " Ukończyłeś wszystkie \n"
    " poziomy Leśnego świata.",
    // Portuguese
    "Parabéns! \n"
    " Todos os níveis do \n"
    " Forest World terminaram.",
    // Russian
    "Поздравления! \n"
    " Вы очистили все \n"
    " уровни лесного мира.",
    // Spanish
    "¡Felicitaciones! \n"
    " Has despejado todos los \n"
    " Niveles del mundo forestal.",
    // Turkish
    "Tebrik ederiz!\n"
    " Tüm orman \n"
    " seviyeleri bitti.",
    // Chinese
    "恭喜！\n"
    "所有森林\n"
    "水平都完成了",
};
// Catches a table left short, for example after a lost comma, as long as the missing row leaves an
// entry that the check counts as unfilled. It cannot tell whether a translation stands in the
// right row.
static_assert(everyLanguageFilled(kForestWorldCompleted));

// The sentence is split at different words in different languages, so the three lines of a row
// have to be edited together and not matched line by line with the English row.
constexpr LocalizedText kDesertWorldCompleted = {
    // English
    "Congratulations! \n"
    " You have cleared all \n"
    " Desert world Levels.",
    // French
    "Toutes nos félicitations! \n"
    " Tous les niveaux \n"
    " du désert ont terminé.",
    // Arabic
    "تهانينا! \n"
    "جميع المستويات تطهيرها\n"
    " في عالم الصحراء.",
    // Dutch
    "Hartelijk gefeliciteerd! \n"
    " Je hebt alle niveaus van \n"
    " de woestijnwereld gewist.",
    // German
    "Herzliche Glückwünsche! \n"
    " Du hast alle Wüste \n"
    " World Levels beendet.",
    // Italian
    "Complimenti! \n"
    " Hai finito tutti i \n"
    " livelli del mondo della Deserto.",
    // Japanese
    "おめでとう！\n"
    " 砂漠の世界 \n"
    " のすべてのレベルがクリアされました。",
    // Polish
    "Gratulacje! \n"
    " Ukończyłeś wszystkie \n"
    " poziomy pustynnego świata.",
    // Portuguese
    "Parabéns! \n"
    " Todos os níveis do \n"
    " Desert World terminaram.",
    // Russian
    "Поздравления! \n"
    " Вы очистили все \n"
    " уровни мира пустыни.",
    // Spanish
    "¡Felicitaciones! \n"
    " Has despejado todos los niveles \n"
    " del mundo del desierto.",
    // Turkish
    "Tebrik ederiz! \n"
    "Bütün çöl \n"
    " seviyeleri bitti.",
    // Chinese
    "恭喜！\n"
    "所有沙漠\n"
    "级别完成。",
};
static_assert(everyLanguageFilled(kDesertWorldCompleted));

// Same layout as the other two world tables: three joined literals per language, with the comma
// only after the last.
constexpr LocalizedText kSnowWorldCompleted = {
    // English
    "Congratulations!\n"
    " You have cleared\n"
    " all Snow world Levels.",
    // French
    "Toutes nos félicitations! \n"
    " Tous les niveaux \n"
    " Snow World ont terminé.",
    // Arabic
    " تهانينا! \n"
    " جميع المستويات تطهيرها \n"
    " في سنو وورلد.",
    // Dutch
    "Hartelijk gefeliciteerd! \n"
    " Je hebt alle niveaus van \n"
    " de sneeuwwereld gewist.",
    // German
    "Herzliche Glückwünsche! \n"
    " Du hast alle Snow \n"
    " World Levels beendet.",
    // Italian
    "Complimenti! \n"
    " Hai finito tutti i \n"
    " livelli del mondo della La neve.",
    // Japanese
    "おめでとう！すべて \n"
    " のレベルのスノーワールド \n"
    " がクリアされました。",
    // Polish
    "Gratulacje! \n"
    " Ukończyłeś wszystkie \n"
    " poziomy śnieżne świata.",
    // Portuguese
    "Parabéns! \n"
    " Todos os níveis do \n"
    " Snow World terminaram.",
    // Russian
    "Поздравления! \n"
    " Вы очистили все \n"
    " уровни мира Снега.",
    // Spanish
    "¡Felicitaciones! \n"
    " Has despejado todos los Niveles \n"
    " del Mundo de Nieve.",
    // Turkish
    "Tebrik ederiz! \n"
    " Bütün kar \n"
    " seviyeleri bitti.",
    // Chinese
    "恭喜！\n"
    "所有级别的\n"
    "雪都已完成。",
};
static_assert(everyLanguageFilled(kSnowWorldCompleted));

}  // namespace

// Also the fallback title of levelClearedTextForLevel, so a change here reaches each won level
// that does not end a world.
std::string_view levelClearedText(CatalogueLanguage language) {
  return textIn(kLevelCleared, language);
}

std::string_view levelFailedText(CatalogueLanguage language) {
  return textIn(kLevelFailed, language);
}

std::string_view forestWorldCompletedText(CatalogueLanguage language) {
  return textIn(kForestWorldCompleted, language);
}

std::string_view desertWorldCompletedText(CatalogueLanguage language) {
  return textIn(kDesertWorldCompleted, language);
}

std::string_view snowWorldCompletedText(CatalogueLanguage language) {
  return textIn(kSnowWorldCompleted, language);
}

// Compares the number exactly and checks no range. Level 224 matches kLastDesertLevel and returns
// the desert text, while 223 and 225 match nothing and get the general title, as do zero and
// negative numbers. Only the number decides: whether the world's other levels have been won is not
// looked at here.
std::string_view levelClearedTextForLevel(CatalogueLanguage language, int level) {
  switch (level) {
    case kLastForestLevel:
      return forestWorldCompletedText(language);
    case kLastDesertLevel:
      return desertWorldCompletedText(language);
    case kLastSnowLevel:
      return snowWorldCompletedText(language);
    // A further world would need its own constant, table and case; without them its last level
    // ends up here.
    default:
      return levelClearedText(language);
  }
}

}  // namespace pelloran
