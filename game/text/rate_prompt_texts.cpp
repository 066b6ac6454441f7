#include "game/text/rate_prompt_texts.h"

namespace pelloran {
namespace {

// The Arabic title names the game by word rather than by its Latin name, so the line stays in
// one script and one direction.
constexpr LocalizedText kRatePromptTitle = {
    "Enjoying Pelloran?",            // English
    "Pelloran vous plaît ?",         // French
    "هل تستمتع باللعبة؟",            // Arabic
    "Vind je Pelloran leuk?",        // Dutch
    "Gefällt dir Pelloran?",         // German
    "Ti piace Pelloran?",            // Italian
    "Pelloranを楽しんでいますか？",  // Japanese
    "Podoba ci się Pelloran?",       // Polish
    "Está gostando de Pelloran?",    // Portuguese
    "Нравится Pelloran?",            // Russian
    "¿Te gusta Pelloran?",           // Spanish
    "Pelloran'ı beğendin mi?",       // Turkish
    "喜欢Pelloran吗？",              // Chinese
};
static_assert(everyLanguageFilled(kRatePromptTitle));

constexpr LocalizedText kRatePromptBody = {
    "A rating helps other players find the game.",                       // English
    "Une note aide d'autres joueurs à trouver le jeu.",                  // French
    "يساعد تقييمك لاعبين آخرين في العثور على اللعبة.",                   // Arabic
    "Een beoordeling helpt andere spelers het spel te vinden.",          // Dutch
    "Eine Bewertung hilft anderen Spielern, das Spiel zu finden.",       // German
    "Una valutazione aiuta altri giocatori a trovare il gioco.",         // Italian
    "評価すると、ほかのプレイヤーがこのゲームを見つけやすくなります。",  // Japanese
    "Ocena pomaga innym graczom znaleźć tę grę.",                        // Polish
    "Uma avaliação ajuda outros jogadores a encontrar o jogo.",          // Portuguese
    "Оценка помогает другим игрокам найти игру.",                        // Russian
    "Una valoración ayuda a otros jugadores a encontrar el juego.",      // Spanish
    "Puan vermen, diğer oyuncuların oyunu bulmasına yardımcı olur.",     // Turkish
    "评分能帮助其他玩家找到这款游戏。",                                  // Chinese
};
static_assert(everyLanguageFilled(kRatePromptBody));

constexpr LocalizedText kRateNow = {
    "rate now",          // English
    "noter maintenant",  // French
    "قيم الآن",          // Arabic
    "nu beoordelen",     // Dutch
    "jetzt bewerten",    // German
    "valuta ora",        // Italian
    "今すぐ評価",        // Japanese
    "oceń teraz",        // Polish
    "avaliar agora",     // Portuguese
    "оценить сейчас",    // Russian
    "valorar ahora",     // Spanish
    "şimdi puanla",      // Turkish
    "立即评分",          // Chinese
};
static_assert(everyLanguageFilled(kRateNow));

constexpr LocalizedText kRateLater = {
    "later",       // English
    "plus tard",   // French
    "لاحقا",       // Arabic
    "later",       // Dutch
    "später",      // German
    "più tardi",   // Italian
    "あとで",      // Japanese
    "później",     // Polish
    "mais tarde",  // Portuguese
    "позже",       // Russian
    "más tarde",   // Spanish
    "daha sonra",  // Turkish
    "以后再说",    // Chinese
};
static_assert(everyLanguageFilled(kRateLater));

constexpr LocalizedText kRateNever = {
    "never",           // English
    "jamais",          // French
    "أبدا",            // Arabic
    "nooit",           // Dutch
    "nie",             // German
    "mai",             // Italian
    "今後表示しない",  // Japanese
    "nigdy",           // Polish
    "nunca",           // Portuguese
    "никогда",         // Russian
    "nunca",           // Spanish
    "asla",            // Turkish
    "不再提醒",        // Chinese
};
static_assert(everyLanguageFilled(kRateNever));

}  // namespace

std::string_view ratePromptTitleText(CatalogueLanguage language) {
  return textIn(kRatePromptTitle, language);
}
std::string_view ratePromptBodyText(CatalogueLanguage language) {
  return textIn(kRatePromptBody, language);
}
std::string_view rateNowText(CatalogueLanguage language) { return textIn(kRateNow, language); }
std::string_view rateLaterText(CatalogueLanguage language) { return textIn(kRateLater, language); }
std::string_view rateNeverText(CatalogueLanguage language) { return textIn(kRateNever, language); }

}  // namespace pelloran
