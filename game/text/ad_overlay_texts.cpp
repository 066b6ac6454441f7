/*
 * Holds the ad screens' wording in every catalogue language and hands out the entry for a given
 * language. Each table is positional: the numeric value of CatalogueLanguage is the index, so a
 * table's order has to match the enum. Compile-time checks reject a table with an empty entry,
 * which leaves the functions at the end free to look up without a fallback. Fixed texts are
 * returned as views of literals, while the countdown is built as a new string around its number.
 */
#include "game/text/ad_overlay_texts.h"

#include <array>

namespace pelloran {
namespace {

// The language names beside the entries are only comments. Two swapped entries would still compile
// and show the wrong language, so compare with the enum when editing.
constexpr LocalizedText kAdTag = {
    "Ad",           // English
    "Pub",          // French
    "إعلان",        // Arabic
    "Advertentie",  // Dutch
    "Anzeige",      // German
    "Annuncio",     // Italian
    "広告",         // Japanese
    "Reklama",      // Polish
    "Anúncio",      // Portuguese
    "Реклама",      // Russian
    "Anuncio",      // Spanish
    "Reklam",       // Turkish
    "广告",         // Chinese
};
// A list that is too short leaves empty views at its end. With the Dutch line missing, German
// would slide to index 3 and index 12, Chinese, would be empty, which stops the build here.
static_assert(everyLanguageFilled(kAdTag));

// Each entry carries exactly one '#', standing where that language puts the number: 5 seconds
// gives "Ödül 5 sn sonra" in Turkish and "#秒后获得奖励" becomes "5秒后获得奖励" in Chinese.
constexpr LocalizedText kRewardCountdown = {
    "Reward in # s",        // English
    "Récompense dans # s",  // French
    "المكافأة بعد # ث",     // Arabic
    "Beloning over # s",    // Dutch
    "Belohnung in # s",     // German
    "Ricompensa tra # s",   // Italian
    "報酬まであと#秒",      // Japanese
    "Nagroda za # s",       // Polish
    "Recompensa em # s",    // Portuguese
    "Награда через # с",    // Russian
    "Recompensa en # s",    // Spanish
    "Ödül # sn sonra",      // Turkish
    "#秒后获得奖励",        // Chinese
};
// This tests only for empty text, so the single '#' in each entry has to be kept by hand when a
// translation changes.
static_assert(everyLanguageFilled(kRewardCountdown));

// The number of worlds is written into each sentence, with no placeholder to fill, so a change in
// that number means editing all the entries.
constexpr LocalizedText kBanner = {
    "Three worlds of bottles to topple",         // English
    "Trois mondes de bouteilles à renverser",    // French
    "ثلاثة عوالم من الزجاجات لإسقاطها",          // Arabic
    "Drie werelden vol flessen om omver te gooien",  // Dutch
    "Drei Welten voller Flaschen zum Umwerfen",  // German
    "Tre mondi di bottiglie da abbattere",       // Italian
    "倒すボトルがいっぱいの3つの世界",           // Japanese
    "Trzy światy butelek do przewrócenia",       // Polish
    "Três mundos de garrafas para derrubar",     // Portuguese
    "Три мира бутылок: сбей их все",             // Russian
    "Tres mundos de botellas para derribar",     // Spanish
    "Devrilecek şişelerle dolu üç dünya",        // Turkish
    "三个世界，瓶子等你来推倒",                  // Chinese
};
// Applied to each single-text table separately; a new table needs its own assertion to be covered.
static_assert(everyLanguageFilled(kBanner));

// The promotions name only the game's own worlds and screens.
constexpr std::array<LocalizedText, kPromotionCount> kPromotionTitles = {{
    {
        "The desert is waiting",      // English
        "Le désert vous attend",      // French
        "الصحراء بانتظارك",           // Arabic
        "De woestijn wacht",          // Dutch
        "Die Wüste wartet",           // German
        "Il deserto ti aspetta",      // Italian
        "砂漠が待っている",           // Japanese
        "Pustynia czeka",             // Polish
        "O deserto espera por você",  // Portuguese
        "Пустыня ждёт",               // Russian
        "El desierto te espera",      // Spanish
        "Çöl seni bekliyor",          // Turkish
        "沙漠在等着你",               // Chinese
    },
    {
        "Snow and ice ahead",        // English
        "Neige et glace en vue",     // French
        "الثلج والجليد في الطريق",   // Arabic
        "Sneeuw en ijs in zicht",    // Dutch
        "Schnee und Eis voraus",     // German
        "Neve e ghiaccio in arrivo", // Italian
        "雪と氷の世界へ",            // Japanese
        "Przed tobą śnieg i lód",    // Polish
        "Neve e gelo à frente",      // Portuguese
        "Впереди снег и лёд",        // Russian
        "Nieve y hielo a la vista",  // Spanish
        "Karşında kar ve buz var",   // Turkish
        "冰雪世界就在前方",          // Chinese
    },
    {
        "Every level, one screen",            // English
        "Tous les niveaux sur un écran",      // French
        "كل المستويات في شاشة واحدة",         // Arabic
        "Elk level op één scherm",            // Dutch
        "Alle Level auf einem Bildschirm",    // German
        "Tutti i livelli in una schermata",   // Italian
        "すべてのレベルを一つの画面で",       // Japanese
        "Wszystkie poziomy na jednym ekranie", // Polish
        "Todos os níveis em uma tela",        // Portuguese
        "Все уровни на одном экране",         // Russian
        "Todos los niveles en una pantalla",  // Spanish
        "Tüm bölümler tek ekranda",           // Turkish
        "所有关卡，一屏尽览",                 // Chinese
    },
}};

// Rows pair with the titles by position: 0 is the desert, 1 the snow world, 2 the level selection.
// Moving a row in one table without the other would put a title above the wrong line. The 24
// levels and the three stars are plain text here, so they do not follow the game's data.
constexpr std::array<LocalizedText, kPromotionCount> kPromotionBodies = {{
    {
        "Collect stars in the forest to open 24 more levels under the sun.",                  // English
        "Récoltez des étoiles dans la forêt pour ouvrir 24 niveaux de plus sous le soleil.",  // French
        "اجمع النجوم في الغابة لتفتح 24 مستوى آخر تحت الشمس.",                                // Arabic
        "Verzamel sterren in het bos om 24 extra levels onder de zon te openen.",             // Dutch
        "Sammle Sterne im Wald, um 24 weitere Level unter der Sonne freizuschalten.",         // German
        "Raccogli stelle nella foresta per aprire altri 24 livelli sotto il sole.",           // Italian
        "森で星を集めて、太陽の下の24レベルを開こう。",                                       // Japanese
        "Zbieraj gwiazdki w lesie, aby otworzyć 24 kolejne poziomy w słońcu.",             // Polish
        "Colete estrelas na floresta para abrir mais 24 níveis sob o sol.",                   // Portuguese
        "Собирайте звёзды в лесу, чтобы открыть ещё 24 уровня под солнцем.",                 // Russian
        "Reúne estrellas en el bosque para abrir 24 niveles más bajo el sol.",                // Spanish
        "Güneşin altındaki 24 yeni bölümü açmak için ormanda yıldız topla.",                  // Turkish
        "在森林中收集星星，开启阳光下的另外24个关卡。",                                       // Chinese
    },
    {
        "Slippery planks, frozen bottles: the snow world opens with your stars.",                   // English
        "Planches glissantes, bouteilles gelées : le monde des neiges s'ouvre avec vos étoiles.",   // French
        "ألواح زلقة وزجاجات متجمدة: عالم الثلج ينفتح بنجومك.",                                      // Arabic
        "Gladde planken, bevroren flessen: de sneeuwwereld gaat open met je sterren.",              // Dutch
        "Rutschige Bretter, gefrorene Flaschen: Die Schneewelt öffnet sich mit deinen Sternen.",    // German
        "Assi scivolose, bottiglie ghiacciate: il mondo della neve si apre con le tue stelle.",     // Italian
        "すべる板、凍ったボトル。星を集めると雪の世界が開きます。",                                 // Japanese
        "Śliskie deski, zamarznięte butelki: śnieżny świat otworzą twoje gwiazdki.",                // Polish
        "Tábuas escorregadias, garrafas congeladas: o mundo da neve se abre com suas estrelas.",    // Portuguese
        "Скользкие доски, замёрзшие бутылки: снежный мир откроется за ваши звёзды.",                // Russian
        "Tablas resbaladizas, botellas heladas: el mundo de nieve se abre con tus estrellas.",      // Spanish
        "Kaygan tahtalar, donmuş şişeler: karlı dünya yıldızlarınla açılır.",                       // Turkish
        "湿滑的木板，冰冻的瓶子：用你的星星开启冰雪世界。",                                         // Chinese
    },
    {
        "Pick any level you have opened from the level selection and go for three stars.",              // English
        "Choisissez un niveau déjà ouvert dans la sélection des niveaux et visez les trois étoiles.",    // French
        "اختر أي مستوى فتحته من قائمة المستويات واسعَ إلى ثلاث نجوم.",                                    // Arabic
        "Kies een geopend level in de levelkeuze en ga voor drie sterren.",                             // Dutch
        "Wähle in der Levelauswahl ein offenes Level und hol dir drei Sterne.",                         // German
        "Scegli un livello già aperto dalla selezione dei livelli e punta alle tre stelle.",            // Italian
        "レベル選択から開いたレベルを選んで、星3つを目指そう。",                                         // Japanese
        "Wybierz dowolny otwarty poziom z wyboru poziomów i zdobądź trzy gwiazdki.",                    // Polish
        "Escolha qualquer nível já aberto na seleção de níveis e busque as três estrelas.",             // Portuguese
        "Выберите любой открытый уровень в списке уровней и соберите три звезды.",                      // Russian
        "Elige cualquier nivel abierto en la selección de niveles y ve a por las tres estrellas.",      // Spanish
        "Bölüm seçiminden açtığın herhangi bir bölümü seç ve üç yıldızı hedefle.",                      // Turkish
        "在关卡选择中挑选任意已开启的关卡，争取三颗星。",                                               // Chinese
    },
}};

// Walks both promotion tables together, since everyLanguageFilled takes one text at a time. With
// three promotions and 13 languages that covers 78 strings, and the first gap ends the search.
constexpr bool everyPromotionFilled() {
  // The count sizes both arrays as well as this loop. Raising it to 4 without adding texts would
  // create a fourth row of empty views, and the loop would reach it and return false.
  for (int i = 0; i < kPromotionCount; ++i)
    if (!everyLanguageFilled(kPromotionTitles[static_cast<std::size_t>(i)]) ||
        !everyLanguageFilled(kPromotionBodies[static_cast<std::size_t>(i)]))
      return false;
  return true;
}
// Evaluated by the compiler, so the check costs nothing at run time and a promotion with a missing
// translation cannot be built.
static_assert(everyPromotionFilled());

// Turns any int into a valid row, so a caller may pass a running counter without wrapping it
// first.
std::size_t promotionIndex(int promotion) {
  // The remainder keeps the sign of the left side in C++, hence the added count and second
  // remainder: -1 gives -1, then 2, then 2, while 4 gives 1, then 4, then 1. Reducing first also
  // keeps the addition from overflowing at the ends of the int range.
  return static_cast<std::size_t>(((promotion % kPromotionCount) + kPromotionCount) % kPromotionCount);
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller may keep
// it. The lookup has no range check; the language must be one of the enum's values.
std::string_view adTagText(CatalogueLanguage language) { return textIn(kAdTag, language); }

// Returns an owning string, unlike its neighbours, because the text is put together on each call.
// The number is inserted as given: 0 reads "Reward in 0 s", and a negative value would show its
// minus sign, so the caller decides when the countdown ends.
std::string rewardCountdownText(CatalogueLanguage language, int seconds) {
  return withValue(textIn(kRewardCountdown, language), std::to_string(seconds));
}

std::string_view bannerText(CatalogueLanguage language) { return textIn(kBanner, language); }

// Numbers past the last promotion start again from the first: 3 gives the desert title, as 0 does.
std::string_view promotionTitleText(CatalogueLanguage language, int promotion) {
  return textIn(kPromotionTitles[promotionIndex(promotion)], language);
}

// Uses the same wrapping as the title, so passing one number to both yields a matching pair: 5
// selects row 2 in each table, the level selection.
std::string_view promotionBodyText(CatalogueLanguage language, int promotion) {
  return textIn(kPromotionBodies[promotionIndex(promotion)], language);
}

}  // namespace pelloran
