#include "game/text/game_services_texts.h"

#include <array>

namespace pelloran {
namespace {

constexpr LocalizedText kAchievementsTitle = {
    "Achievements",  // English
    "Succès",        // French
    "الإنجازات",     // Arabic
    "Prestaties",    // Dutch
    "Erfolge",       // German
    "Obiettivi",     // Italian
    "実績",          // Japanese
    "Osiągnięcia",   // Polish
    "Conquistas",    // Portuguese
    "Достижения",    // Russian
    "Logros",        // Spanish
    "Başarımlar",    // Turkish
    "成就",          // Chinese
};
static_assert(everyLanguageFilled(kAchievementsTitle));

constexpr LocalizedText kLeaderboardTitle = {
    "Leaderboard: #",     // English
    "Classement : #",     // French
    "لوحة الصدارة: #",    // Arabic
    "Ranglijst: #",       // Dutch
    "Bestenliste: #",     // German
    "Classifica: #",      // Italian
    "ランキング：#",      // Japanese
    "Ranking: #",         // Polish
    "Classificação: #",   // Portuguese
    "Таблица лидеров: #", // Russian
    "Clasificación: #",   // Spanish
    "Liderlik tablosu: #",// Turkish
    "排行榜：#",          // Chinese
};
static_assert(everyLanguageFilled(kLeaderboardTitle));

/// An achievement the service keeps: its identifier, shown name, and the level it asks for.
struct Achievement {
  std::string_view id;
  LocalizedText name;
  int level;
};

constexpr std::array<Achievement, 2> kAchievements = {{
    {"Level10",
     {
         "Ten levels",         // English
         "Dix niveaux",        // French
         "عشرة مستويات",       // Arabic
         "Tien levels",        // Dutch
         "Zehn Level",         // German
         "Dieci livelli",      // Italian
         "10レベル達成",       // Japanese
         "Dziesięć poziomów",  // Polish
         "Dez níveis",         // Portuguese
         "Десять уровней",     // Russian
         "Diez niveles",       // Spanish
         "On bölüm",           // Turkish
         "十个关卡",           // Chinese
     },
     10},
    {"Level50",
     {
         "Fifty levels",           // English
         "Cinquante niveaux",      // French
         "خمسون مستوى",            // Arabic
         "Vijftig levels",         // Dutch
         "Fünfzig Level",          // German
         "Cinquanta livelli",      // Italian
         "50レベル達成",           // Japanese
         "Pięćdziesiąt poziomów",  // Polish
         "Cinquenta níveis",       // Portuguese
         "Пятьдесят уровней",      // Russian
         "Cincuenta niveles",      // Spanish
         "Elli bölüm",             // Turkish
         "五十个关卡",             // Chinese
     },
     50},
}};
static_assert(everyLanguageFilled(kAchievements[0].name) && everyLanguageFilled(kAchievements[1].name));

constexpr LocalizedText kReachLevel = {
    "Reach level #.",          // English
    "Atteignez le niveau #.",  // French
    "صل إلى المستوى #.",       // Arabic
    "Bereik level #.",         // Dutch
    "Erreiche Level #.",       // German
    "Raggiungi il livello #.", // Italian
    "レベル#に到達する。",     // Japanese
    "Dotrzyj do poziomu #.",   // Polish
    "Alcance o nível #.",      // Portuguese
    "Дойдите до уровня #.",    // Russian
    "Llega al nivel #.",       // Spanish
    "#. bölüme ulaş.",         // Turkish
    "到达第#关。",             // Chinese
};
static_assert(everyLanguageFilled(kReachLevel));

// French and Dutch say "score" too.
constexpr LocalizedText kScoreBoard = {
    "Score",       // English
    "Score",       // French
    "النقاط",      // Arabic
    "Score",       // Dutch
    "Punkte",      // German
    "Punteggio",   // Italian
    "スコア",      // Japanese
    "Wynik",       // Polish
    "Pontuação",   // Portuguese
    "Очки",        // Russian
    "Puntuación",  // Spanish
    "Puan",        // Turkish
    "得分",        // Chinese
};
static_assert(everyLanguageFilled(kScoreBoard));

constexpr LocalizedText kUnlocked = {
    "unlocked",         // English
    "débloqué",         // French
    "مفتوح",            // Arabic
    "ontgrendeld",      // Dutch
    "freigeschaltet",   // German
    "sbloccato",        // Italian
    "解除済み",         // Japanese
    "odblokowane",      // Polish
    "desbloqueada",     // Portuguese
    "получено",         // Russian
    "desbloqueado",     // Spanish
    "açıldı",           // Turkish
    "已解锁",           // Chinese
};
static_assert(everyLanguageFilled(kUnlocked));

constexpr LocalizedText kLocked = {
    "locked",        // English
    "verrouillé",    // French
    "مقفل",          // Arabic
    "vergrendeld",   // Dutch
    "gesperrt",      // German
    "bloccato",      // Italian
    "未解除",        // Japanese
    "zablokowane",   // Polish
    "bloqueada",     // Portuguese
    "не получено",   // Russian
    "bloqueado",     // Spanish
    "kilitli",       // Turkish
    "未解锁",        // Chinese
};
static_assert(everyLanguageFilled(kLocked));

// Arabic names the place in words: a leading "1." would be reordered to the line's far end.
constexpr LocalizedText kYourRank = {
    "1.  You",             // English
    "1.  Vous",            // French
    "المركز الأول: أنت",   // Arabic
    "1.  Jij",             // Dutch
    "1.  Du",              // German
    "1.  Tu",              // Italian
    "1位  あなた",         // Japanese
    "1.  Ty",              // Polish
    "1.  Você",            // Portuguese
    "1.  Вы",              // Russian
    "1.  Tú",              // Spanish
    "1.  Sen",             // Turkish
    "第1名  你",           // Chinese
};
static_assert(everyLanguageFilled(kYourRank));

constexpr LocalizedText kLatestScore = {
    "Latest score",       // English
    "Dernier score",      // French
    "آخر نتيجة",          // Arabic
    "Laatste score",      // Dutch
    "Letzte Punktzahl",   // German
    "Ultimo punteggio",   // Italian
    "最新スコア",         // Japanese
    "Ostatni wynik",      // Polish
    "Última pontuação",   // Portuguese
    "Последний счёт",     // Russian
    "Última puntuación",  // Spanish
    "Son puan",           // Turkish
    "最近得分",           // Chinese
};
static_assert(everyLanguageFilled(kLatestScore));

constexpr LocalizedText kScoresSent = {
    "Scores sent",              // English
    "Scores envoyés",           // French
    "النتائج المرسلة",          // Arabic
    "Verstuurde scores",        // Dutch
    "Gesendete Punktzahlen",    // German
    "Punteggi inviati",         // Italian
    "送信したスコア",           // Japanese
    "Wysłane wyniki",           // Polish
    "Pontuações enviadas",      // Portuguese
    "Отправлено результатов",   // Russian
    "Puntuaciones enviadas",    // Spanish
    "Gönderilen puanlar",       // Turkish
    "已提交得分",               // Chinese
};
static_assert(everyLanguageFilled(kScoresSent));

constexpr LocalizedText kCloseScreen = {
    "Close",      // English
    "Fermer",     // French
    "إغلاق",      // Arabic
    "Sluiten",    // Dutch
    "Schließen",  // German
    "Chiudi",     // Italian
    "閉じる",     // Japanese
    "Zamknij",    // Polish
    "Fechar",     // Portuguese
    "Закрыть",    // Russian
    "Cerrar",     // Spanish
    "Kapat",      // Turkish
    "关闭",       // Chinese
};
static_assert(everyLanguageFilled(kCloseScreen));

const Achievement* achievementWithId(std::string_view id) {
  for (const Achievement& achievement : kAchievements)
    if (achievement.id == id) return &achievement;
  return nullptr;
}

}  // namespace

std::string_view achievementsTitleText(CatalogueLanguage language) { return textIn(kAchievementsTitle, language); }

std::string leaderboardTitleText(CatalogueLanguage language, std::string_view leaderboardName) {
  return withValue(textIn(kLeaderboardTitle, language), leaderboardName);
}

std::optional<std::string_view> achievementNameText(CatalogueLanguage language, std::string_view id) {
  const Achievement* achievement = achievementWithId(id);
  if (!achievement) return std::nullopt;
  return textIn(achievement->name, language);
}

std::optional<std::string> achievementDescriptionText(CatalogueLanguage language, std::string_view id) {
  const Achievement* achievement = achievementWithId(id);
  if (!achievement) return std::nullopt;
  return withValue(textIn(kReachLevel, language), std::to_string(achievement->level));
}

std::optional<std::string_view> leaderboardNameText(CatalogueLanguage language, std::string_view id) {
  if (id != "Score") return std::nullopt;
  return textIn(kScoreBoard, language);
}

std::string_view unlockedText(CatalogueLanguage language) { return textIn(kUnlocked, language); }
std::string_view lockedText(CatalogueLanguage language) { return textIn(kLocked, language); }
std::string_view yourRankText(CatalogueLanguage language) { return textIn(kYourRank, language); }
std::string_view latestScoreText(CatalogueLanguage language) { return textIn(kLatestScore, language); }
std::string_view scoresSentText(CatalogueLanguage language) { return textIn(kScoresSent, language); }
std::string_view closeScreenText(CatalogueLanguage language) { return textIn(kCloseScreen, language); }

}  // namespace pelloran
