#include "game/text/comfort_texts.h"

namespace pelloran {
namespace {

constexpr LocalizedText kSettingsTitle = {
    "Settings",       // English
    "Réglages",       // French
    "الإعدادات",      // Arabic
    "Instellingen",   // Dutch
    "Einstellungen",  // German
    "Impostazioni",   // Italian
    "設定",           // Japanese
    "Ustawienia",     // Polish
    "Configurações",  // Portuguese
    "Настройки",      // Russian
    "Ajustes",        // Spanish
    "Ayarlar",        // Turkish
    "设置",           // Chinese
};
static_assert(everyLanguageFilled(kSettingsTitle));

constexpr LocalizedText kReduceEffects = {
    "Reduce shake and flashes",       // English
    "Moins de secousses et de flashs",  // French
    "تقليل الاهتزاز والوميض",          // Arabic
    "Minder schudden en flitsen",     // Dutch
    "Weniger Wackeln und Blitze",     // German
    "Meno scosse e lampi",            // Italian
    "揺れと点滅を減らす",             // Japanese
    "Mniej wstrząsów i błysków",      // Polish
    "Menos tremores e clarões",       // Portuguese
    "Меньше тряски и вспышек",        // Russian
    "Menos sacudidas y destellos",    // Spanish
    "Sarsıntı ve parlamaları azalt",  // Turkish
    "减少震动和闪光",                 // Chinese
};
static_assert(everyLanguageFilled(kReduceEffects));

constexpr LocalizedText kTextSize = {
    "Text size",             // English
    "Taille du texte",       // French
    "حجم النص",              // Arabic
    "Tekstgrootte",          // Dutch
    "Textgröße",             // German
    "Dimensione del testo",  // Italian
    "文字の大きさ",          // Japanese
    "Rozmiar tekstu",        // Polish
    "Tamanho do texto",      // Portuguese
    "Размер текста",         // Russian
    "Tamaño del texto",      // Spanish
    "Yazı boyutu",           // Turkish
    "文字大小",              // Chinese
};
static_assert(everyLanguageFilled(kTextSize));

constexpr LocalizedText kLeftHanded = {
    "Left-handed buttons",         // English
    "Boutons pour gauchers",       // French
    "أزرار لليد اليسرى",           // Arabic
    "Knoppen voor linkshandigen",  // Dutch
    "Tasten für Linkshänder",      // German
    "Pulsanti per mancini",        // Italian
    "左利き用のボタン",            // Japanese
    "Przyciski dla leworęcznych",  // Polish
    "Botões para canhotos",        // Portuguese
    "Кнопки для левшей",           // Russian
    "Botones para zurdos",         // Spanish
    "Solak düğmeleri",             // Turkish
    "左手按钮布局",                // Chinese
};
static_assert(everyLanguageFilled(kLeftHanded));

constexpr LocalizedText kOn = {
    "On",      // English
    "Oui",     // French
    "تشغيل",   // Arabic
    "Aan",     // Dutch
    "An",      // German
    "Sì",      // Italian
    "オン",    // Japanese
    "Wł.",     // Polish
    "Ligado",  // Portuguese
    "Вкл.",    // Russian
    "Sí",      // Spanish
    "Açık",    // Turkish
    "开",      // Chinese
};
static_assert(everyLanguageFilled(kOn));

constexpr LocalizedText kOff = {
    "Off",        // English
    "Non",        // French
    "إيقاف",      // Arabic
    "Uit",        // Dutch
    "Aus",        // German
    "No",         // Italian
    "オフ",       // Japanese
    "Wył.",       // Polish
    "Desligado",  // Portuguese
    "Выкл.",      // Russian
    "No",         // Spanish
    "Kapalı",     // Turkish
    "关",         // Chinese
};
static_assert(everyLanguageFilled(kOff));

// Where the number goes ("#") and which sign follows or leads it; French, German, Russian and
// Spanish keep the sign apart with a no-break space, Turkish puts it first, Arabic has its own.
constexpr LocalizedText kPercent = {
    "#%",            // English
    "#\u202f%",      // French
    "#\u066a",       // Arabic
    "#%",            // Dutch
    "#\u00a0%",      // German
    "#%",            // Italian
    "#%",            // Japanese
    "#%",            // Polish
    "#%",            // Portuguese
    "#\u00a0%",      // Russian
    "#\u00a0%",      // Spanish
    "%#",            // Turkish
    "#%",            // Chinese
};
static_assert(everyLanguageFilled(kPercent));

}  // namespace

std::string_view settingsTitleText(CatalogueLanguage language) { return textIn(kSettingsTitle, language); }
std::string_view reduceEffectsText(CatalogueLanguage language) { return textIn(kReduceEffects, language); }
std::string_view textSizeText(CatalogueLanguage language) { return textIn(kTextSize, language); }
std::string_view leftHandedText(CatalogueLanguage language) { return textIn(kLeftHanded, language); }
std::string_view onText(CatalogueLanguage language) { return textIn(kOn, language); }
std::string_view offText(CatalogueLanguage language) { return textIn(kOff, language); }

std::string percentText(CatalogueLanguage language, int percent) {
  return withValue(textIn(kPercent, language), std::to_string(percent));
}

}  // namespace pelloran
