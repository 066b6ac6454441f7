#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/text/catalogue_language.h"

namespace pelloran {

/// Title of the game service's achievements screen.
std::string_view achievementsTitleText(CatalogueLanguage language);

/// Title of a leaderboard's screen, with the leaderboard's shown name.
std::string leaderboardTitleText(CatalogueLanguage language, std::string_view leaderboardName);

/// What a player reads for an achievement or leaderboard of the service, by its identifier
/// ("Level10", "Score"); nullopt for an identifier the game has no text for.
std::optional<std::string_view> achievementNameText(CatalogueLanguage language, std::string_view id);
std::optional<std::string> achievementDescriptionText(CatalogueLanguage language, std::string_view id);
std::optional<std::string_view> leaderboardNameText(CatalogueLanguage language, std::string_view id);

/// An achievement's state on its row.
std::string_view unlockedText(CatalogueLanguage language);
std::string_view lockedText(CatalogueLanguage language);

/// The leaderboard's rows, each a name for the number beside it.
std::string_view yourRankText(CatalogueLanguage language);
std::string_view latestScoreText(CatalogueLanguage language);
std::string_view scoresSentText(CatalogueLanguage language);

/// The button that closes the service's screens.
std::string_view closeScreenText(CatalogueLanguage language);

}  // namespace pelloran
