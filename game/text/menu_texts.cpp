/*
 * Holds the wording of the menus and the world selection as compile-time tables and hands out the
 * entry for one language. Each accessor passes its table to textIn, which uses the enumerator's
 * value as the index, so the order of the rows decides who reads what and the language names
 * beside them are only notes. The returned views point into string literals, so they stay valid
 * for the whole run.
 */
#include "game/text/menu_texts.h"

namespace pelloran {
namespace {

// German has the value 4, so it reads the fifth row, "Wald". Two swapped rows would still compile
// and give both languages the wrong word.
constexpr LocalizedText kNatureWorldTop = {
    "Forest",    // English
    "Forêt",     // French
    "غابة",      // Arabic
    "Bos",       // Dutch
    "Wald",      // German
    "Foresta",   // Italian
    "森林",      // Japanese
    "Las",       // Polish
    "Floresta",  // Portuguese
    "лес",       // Russian
    "Bosque",    // Spanish
    "Orman",     // Turkish
    "森林",      // Chinese
};
// With only twelve rows the array fills the last slot with an empty view, and this check stops the
// build. A row missing from the middle is caught too: the later ones move up and the Chinese slot
// ends up empty. A fourteenth row doesn't compile in the first place.
static_assert(everyLanguageFilled(kNatureWorldTop));

// Japanese and Chinese hold the same character, yet each needs its own row because position alone
// picks the language.
constexpr LocalizedText kSnowyWorldTop = {
    "Snowy",    // English
    "Neige",    // French
    "ثلج",      // Arabic
    "Sneeuw",   // Dutch
    "Schnee",   // German
    "La neve",  // Italian
    "雪",       // Japanese
    "Śnieg",    // Polish
    "Neve",     // Portuguese
    "Снег",     // Russian
    "Nieve",    // Spanish
    "Kar",      // Turkish
    "雪",       // Chinese
};
static_assert(everyLanguageFilled(kSnowyWorldTop));

// Equal entries, such as "Deserto" for Italian and Portuguese, pass the check below, which looks
// only for empty ones.
constexpr LocalizedText kDesertWorldTop = {
    "Desert",     // English
    "désert",     // French
    "صحراء",      // Arabic
    "Woestijn",   // Dutch
    "Wüste",      // German
    "Deserto",    // Italian
    "砂漠",       // Japanese
    "Pustynia",   // Polish
    "Deserto",    // Portuguese
    "пустынный",  // Russian
    "Desierto",   // Spanish
    "Çöl",        // Turkish
    "沙漠",       // Chinese
};
static_assert(everyLanguageFilled(kDesertWorldTop));

// The entries have no '#', so withValue would return them unchanged; joining the word to a name or
// number is up to the caller.
constexpr LocalizedText kWorld = {
    "World",     // English
    "Monde",     // French
    "العالمية",  // Arabic
    "Wereld",    // Dutch
    "Welt",      // German
    "Mondo",     // Italian
    "世界",      // Japanese
    "Świat",     // Polish
    "Mundo",     // Portuguese
    "Мир",       // Russian
    "Mundo",     // Spanish
    "Dünya",     // Turkish
    "世界",      // Chinese
};
static_assert(everyLanguageFilled(kWorld));

constexpr LocalizedText kExit = {
    "Exit",     // English
    "Sortie",   // French
    "ىخرج",     // Arabic
    "Uitgang",  // Dutch
    "Ausgang",  // German
    "Uscita",   // Italian
    "出口",     // Japanese
    "Wyjście",  // Polish
    "Saída",    // Portuguese
    "Выход",    // Russian
    "Salida",   // Spanish
    "çıkış",    // Turkish
    "出口",     // Chinese
};
static_assert(everyLanguageFilled(kExit));

// Letter case is part of the entry. Nothing here changes it, so Dutch returns "oke" and Portuguese
// "OK" exactly as written.
constexpr LocalizedText kOkay = {
    "Okay",        // English
    "d'accord",    // French
    "حسنا",        // Arabic
    "oke",         // Dutch
    "okay",        // German
    "Va bene",     // Italian
    "はい",        // Japanese
    "w porządku",  // Polish
    "OK",          // Portuguese
    "Хорошо",      // Russian
    "Bueno",       // Spanish
    "Tamam",       // Turkish
    "好的",        // Chinese
};
static_assert(everyLanguageFilled(kOkay));

constexpr LocalizedText kLater = {
    "Later",        // English
    "Plus tard",    // French
    "في وقت لاحق",  // Arabic
    "Later",        // Dutch
    "Später",       // German
    "Dopo",         // Italian
    "後で",         // Japanese
    "Później",      // Polish
    "Mais tarde",   // Portuguese
    "Позже",        // Russian
    "Luego",        // Spanish
    "Sonra",        // Turkish
    "后来",         // Chinese
};
static_assert(everyLanguageFilled(kLater));

// The dots and the question mark belong to the entry, and Arabic, Japanese and Chinese use their
// own form of the mark. A caller that added punctuation would double it.
constexpr LocalizedText kAreYouSure = {
    "Are You Sure .. ?",       // English
    "Êtes-vous sûr .. ?",      // French
    "هل أنت واثق .. ؟",        // Arabic
    "Weet je het zeker .. ?",  // Dutch
    "Bist du sicher .. ?",     // German
    "Sei sicuro .. ?",         // Italian
    "本気ですか .. ？",        // Japanese
    "Jesteś pewny .. ?",       // Polish
    "Você tem certeza .. ?",   // Portuguese
    "Ты уверен .. ?",          // Russian
    "Estás seguro .. ?",       // Spanish
    "Emin misiniz .. ?",       // Turkish
    "你确定 .. ？",            // Chinese
};
static_assert(everyLanguageFilled(kAreYouSure));

constexpr LocalizedText kRateUs = {
    "Rate Us",             // English
    "Évaluez nous",        // French
    "قيمنا",               // Arabic
    "Beoordeel ons",       // Dutch
    "Bewerten Sie uns",    // German
    "Valutaci",            // Italian
    "評価",                // Japanese
    "Oceń nas",            // Polish
    "Nos avalie",          // Portuguese
    "Оцените нас",         // Russian
    "Nos califica",        // Spanish
    "Bizi değerlendirin",  // Turkish
    "为我们评分",          // Chinese
};
static_assert(everyLanguageFilled(kRateUs));

// Names no particular world, unlike the two locked descriptions further down, which each name the
// world to collect stars in and the world to unlock.
constexpr LocalizedText kWorldLocked = {
    "World Locked",       // English
    "Monde verrouillé",   // French
    "العالم مقفل",        // Arabic
    "Wereld op slot",     // Dutch
    "Welt gesperrt",      // German
    "Mondo bloccato",     // Italian
    "世界ロック",         // Japanese
    "Świat zablokowany",  // Polish
    "Mundo bloqueado",    // Portuguese
    "Мир закрыт",         // Russian
    "Mundo bloqueado",    // Spanish
    "Dünya Kilitli",      // Turkish
    "世界锁定",           // Chinese
};
static_assert(everyLanguageFilled(kWorldLocked));

// Neighbouring literals without a comma between them join into one entry, so the comma alone ends
// a language. The space at the end of a piece keeps the words apart: "... to rate it ..? " and
// "C'mon ..." would otherwise run together.
constexpr LocalizedText kRateUsDescription =
    {
        // English
        "We hope you're enjoying our game.Will you please take a moment to rate it ..? "
        "C'mon help a developer out ... Thanks",
        // French
        "Nous espérons que vous apprécierez notre jeu. S'il vous plaît prenez un moment "
        "pour le noter ..? Allez aider un développeur ... Merci",
        // Arabic
        "نتمنى أن تستمتعوا بلعبتنا. هل من الممكن أن تأخذ لحظة لتقييمها ..؟ هيا مساعدة "
        "مطور خارج ... شكرا",
        // Dutch
        "We hopen dat je geniet van ons spel. Wil je alsjeblieft een moment nemen om het "
        "te beoordelen ..? Kom op, help een ontwikkelaar ... Bedankt",
        // German
        "Wir hoffen, dass Sie unser Spiel genießen. Nehmen Sie sich bitte einen Moment "
        "Zeit, um es zu bewerten. Komm 'mal einem Entwickler aus ... Danke",
        // Italian
        "Speriamo che ti piaccia il nostro gioco. Ti prego, prenditi un momento per "
        "valutarlo ...? Dai, aiuta uno sviluppatore ... Grazie",
        "あなたは私たちのゲームを楽しんでいることを願っています。 "
        "開発者を助けてください...ありがとう",  // Japanese
        // Polish
        "Mamy nadzieję, że podoba ci się nasza gra. Czy poświęcisz chwilę, aby ją "
        "ocenić? Chodź, pomóż programistom ... Dzięki",
        // Portuguese
        "Esperamos que você esteja gostando do nosso jogo. Por favor, reserve um momento "
        "para avaliá-lo ..? Vamos ajudar um desenvolvedor para fora ... Obrigado",
        // Russian
        "Мы надеемся, что вам понравится наша игра. Будете ли вы потратить минутку, "
        "чтобы оценить ее? .. C'mon помогите разработчику ... Спасибо",
        // Spanish
        "Esperamos que disfrutes de nuestro juego. ¿Podrías tomarte un momento para "
        "calificarlo? Vamos a ayudar a un desarrollador a salir ... Gracias",
        // Turkish
        "Umarız oyunumuzun tadını çıkarırsınız. Lütfen bunu değerlendirmek için bir "
        "dakikanızı ayırın ..? Bir geliştiriciye yardım edin ... Teşekkürler",
        "我们希望你喜欢我们的游戏，请你花点时间评分..？ 来吧，帮助开发者......谢谢",  // Chinese
};
// Catches a comma lost between two languages: their texts would merge into one entry, the rest
// would move up and the last slot would be empty. A stray comma inside a text makes one entry too
// many, which the compiler rejects.
static_assert(everyLanguageFilled(kRateUsDescription));

// The star thresholds in these two must match the ones the world selection checks.
constexpr LocalizedText kWorldLockedDescription = {
    "Get at least 80 stars in the Forest world to unlock the Desert world.",  // English
    // French
    "Obtenez au moins 80 étoiles dans le monde Forêt pour débloquer le monde "
    "Désert.",
    "اجمع 80 نجمة على الأقل في عالم الغابة لفتح عالم الصحراء.",  // Arabic
    // Dutch
    "Verzamel minstens 80 sterren in de Boswereld om de Woestijnwereld te openen.",
    // German
    "Sammle mindestens 80 Sterne in der Waldwelt, um die Wüstenwelt freizuschalten.",
    // Italian
    "Ottieni almeno 80 stelle nel mondo Foresta per sbloccare il mondo Deserto.",
    "森林ワールドで星を80個以上集めて、砂漠ワールドを解放しよう。",  // Japanese
    // Polish
    "Zdobądź co najmniej 80 gwiazdek w świecie Lasu, aby odblokować świat Pustyni.",
    // Portuguese
    "Consiga pelo menos 80 estrelas no mundo Floresta para desbloquear o mundo "
    "Deserto.",
    "Соберите не менее 80 звёзд в Лесном мире, чтобы открыть мир Пустыни.",  // Russian
    // Spanish
    "Consigue al menos 80 estrellas en el mundo Bosque para desbloquear el mundo "
    "Desierto.",
    // Turkish
    "Çöl dünyasının kilidini açmak için Orman dünyasında en az 80 yıldız topla.",
    "在森林世界中获得至少80颗星，即可解锁沙漠世界。",  // Chinese
};
// Proves only that no entry is empty. The 80 is written out in each of the thirteen strings, so a
// new threshold has to be edited in all of them; one row left at the old number would still
// compile.
static_assert(everyLanguageFilled(kWorldLockedDescription));

// Here the stars come from the Desert world and the number is 40, again part of the wording and
// not a '#' to fill.
constexpr LocalizedText kSnowLockedDescription = {
    "Get at least 40 stars in the Desert world to unlock the Snow world.",  // English
    // French
    "Obtenez au moins 40 étoiles dans le monde Désert pour débloquer le monde "
    "Neige.",
    "اجمع 40 نجمة على الأقل في عالم الصحراء لفتح عالم الثلج.",  // Arabic
    // Dutch
    "Verzamel minstens 40 sterren in de Woestijnwereld om de Sneeuwwereld te "
    "openen.",
    // German
    "Sammle mindestens 40 Sterne in der Wüstenwelt, um die Schneewelt freizuschalten.",
    // Italian
    "Ottieni almeno 40 stelle nel mondo Deserto per sbloccare il mondo Neve.",
    "砂漠ワールドで星を40個以上集めて、雪ワールドを解放しよう。",  // Japanese
    // Polish
    "Zdobądź co najmniej 40 gwiazdek w świecie Pustyni, aby odblokować świat "
    "Śniegu.",
    // Portuguese
    "Consiga pelo menos 40 estrelas no mundo Deserto para desbloquear o mundo Neve.",
    "Соберите не менее 40 звёзд в мире Пустыни, чтобы открыть Снежный мир.",  // Russian
    // Spanish
    "Consigue al menos 40 estrellas en el mundo Desierto para desbloquear el mundo "
    "Nieve.",
    "Kar dünyasının kilidini açmak için Çöl dünyasında en az 40 yıldız topla.",  // Turkish
    "在沙漠世界中获得至少40颗星，即可解锁雪世界。",                              // Chinese
};
static_assert(everyLanguageFilled(kSnowLockedDescription));

}  // namespace

// The language must be one of the thirteen enumerators, as the lookup has no range check. A value
// from catalogueLanguageFor qualifies, since unlisted system languages become English there.
std::string_view natureWorldTopText(CatalogueLanguage language) {
  return textIn(kNatureWorldTop, language);
}

// The tables are compile-time constants, so this can be called at any moment, even while another
// file's globals are being set up.
std::string_view snowyWorldTopText(CatalogueLanguage language) {
  return textIn(kSnowyWorldTop, language);
}

std::string_view desertWorldTopText(CatalogueLanguage language) {
  return textIn(kDesertWorldTop, language);
}

std::string_view worldText(CatalogueLanguage language) { return textIn(kWorld, language); }

std::string_view exitText(CatalogueLanguage language) { return textIn(kExit, language); }

// Returns a view, so a caller that needs an owned std::string has to build one from it.
std::string_view areYouSureText(CatalogueLanguage language) {
  return textIn(kAreYouSure, language);
}

std::string_view rateUsText(CatalogueLanguage language) { return textIn(kRateUs, language); }

// The text comes back as one line with no line breaks, so wrapping it is left to whatever displays
// it.
std::string_view rateUsDescriptionText(CatalogueLanguage language) {
  return textIn(kRateUsDescription, language);
}

std::string_view okayText(CatalogueLanguage language) { return textIn(kOkay, language); }

std::string_view laterText(CatalogueLanguage language) { return textIn(kLater, language); }

std::string_view worldLockedText(CatalogueLanguage language) {
  return textIn(kWorldLocked, language);
}

// Speaks only of the Desert world's lock (80 stars in Forest), although the name doesn't say so.
// For the Snow world the caller has to choose the other accessor.
std::string_view worldLockedDescriptionText(CatalogueLanguage language) {
  return textIn(kWorldLockedDescription, language);
}

// Counterpart for the Snow world, which asks for 40 stars in Desert; stars from Forest aren't
// mentioned.
std::string_view snowLockedDescriptionText(CatalogueLanguage language) {
  return textIn(kSnowLockedDescription, language);
}

}  // namespace pelloran
