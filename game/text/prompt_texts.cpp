/*
 * Holds four prompt texts in thirteen languages and hands out the one asked for. Each text is a
 * compile-time table whose rows carry no language key, so a row's position alone ties it to a
 * language, and the tables here share one order, from English first to Chinese last. The public
 * functions keep no state; they pass their own table and the requested language to textIn. The
 * returned views refer to string literals, which live as long as the program.
 */
#include "game/text/prompt_texts.h"

namespace pelloran {
namespace {

constexpr LocalizedText kReward = {
    "Need Extra Ball ?",                   // English
    "Besoin d'une boule supplémentaire?",  // French
    "تحتاج الكرة اضافية؟",                 // Arabic
    "Extra bal nodig ?",                   // Dutch
    "Brauchen Sie Extraball ?",            // German
    "Hai bisogno di una palla extra ?",    // Italian
    "余分なボールが必要ですか？",          // Japanese
    "Potrzebujesz dodatkowej piłki ?",     // Polish
    "Precisa de bola extra ?",             // Portuguese
    "Нужен лишний бал ?",                  // Russian
    "Necesitas bola extra ?",              // Spanish
    "Ekstra Top Gerekir ?",                // Turkish
    "需要额外的球吗 ？",                   // Chinese
};
// Evaluated while compiling, which is why the table must be constexpr. A table that fails the
// check stops the build instead of showing a gap to a player.
static_assert(everyLanguageFilled(kReward));

// Line breaks are placed by hand per language, so a reworded row needs its break moved too. The
// Arabic, Spanish and Chinese rows have none and stay on one line unless the label wraps them.
constexpr LocalizedText kSkipLevel = {
    "Watch video to\n skip level",                                // English
    "Regarder la vidéo pour\nSauter niveau",                      // French
    "شاهد الفيديو لتخطي المستوى",                                 // Arabic
    "Bekijk video naar\nsla level over",                          // Dutch
    "Sehen Sie sich das Video an\num die Ebene zu überspringen",  // German
    "Guarda il video \nper saltare il livello",                   // Italian
    "レベルをスキップするために\nビデオを見る",                   // Japanese
    "Obejrzyj wideo, \naby pominąć poziom",                       // Polish
    "Assista ao vídeo \npara pular o nível",                      // Portuguese
    "Смотреть видео,\nчтобы пропустить уровень",                  // Russian
    "Ver video para saltar de nivel",                             // Spanish
    "Seviyeyi atlamak için\nvideoyu izleyin",                     // Turkish
    "观看视频以跳过级别",                                         // Chinese
};
static_assert(everyLanguageFilled(kSkipLevel));

// The space after a line break belongs to the text, so the second line starts one space in.
constexpr LocalizedText kWatchToContinue = {
    "Watch video to\n continue Playing..",            // English
    "Regarder vidéo\n pour continuer à jouer ..",     // French
    " شاهد  الفيديولمواصلة اللعب",                    // Arabic
    "Bekijk video\n om door te gaan met spelen ..",   // Dutch
    "Schau Video\n weiter spielen ..",                // German
    "Guarda un video\n per continuare a giocare ..",  // Italian
    "ビデオを見る\n 遊び続けるために..",              // Japanese
    "Obejrzyj wideo\n aby kontynuować grę..",         // Polish
    "Assista vídeo\n para continuar jogando..",       // Portuguese
    "Смотреть видео на\n продолжить играть ..",       // Russian
    "Ver video para\n sigue jugando ..",              // Spanish
    "İçin Video İzle\n oynamaya devam et..",          // Turkish
    "观看视频 继续玩..",                              // Chinese
};
static_assert(everyLanguageFilled(kWatchToContinue));

// The size of a returned view counts bytes, not letters: in UTF-8 the three characters of the
// Japanese row take nine bytes.
constexpr LocalizedText kHowToPlay = {
    "How to Play ",       // English
    "Comment jouer",      // French
    "كيف ألعب",           // Arabic
    "Hoe te spelen",      // Dutch
    "Spielanleitung",     // German
    "Come giocare",       // Italian
    "遊び方",             // Japanese
    "Jak grać",           // Polish
    "Como jogar",         // Portuguese
    "Как играть",         // Russian
    "Cómo jugar",         // Spanish
    "Seviye Temizlendi",  // Turkish
    "怎么玩",             // Chinese
};
static_assert(everyLanguageFilled(kHowToPlay));

}  // namespace

std::string_view rewardText(CatalogueLanguage language) { return textIn(kReward, language); }

std::string_view skipLevelText(CatalogueLanguage language) { return textIn(kSkipLevel, language); }

std::string_view watchToContinueText(CatalogueLanguage language) {
  return textIn(kWatchToContinue, language);
}

std::string_view howToPlayText(CatalogueLanguage language) { return textIn(kHowToPlay, language); }

}  // namespace pelloran
