#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_settings.h"
#include "platform/gameservices/game_services.h"
#include "platform/rating/rate_prompt.h"

namespace pelloran {

/// The game's addresses and texts that a release sets, read from one settings file
/// (content/settings.json). Every member has a safe default, used when the file or the member
/// is missing or of the wrong type.
struct GameSettings {
  /// Where the remote configuration document is requested; empty: no request succeeds.
  std::string configAddress;
  /// The game's identifier in the phone stores.
  std::string packageId = "org.pelloran.game";
  /// The game's page in the store application (the phone form, opened by the share-and-rate
  /// rate button).
  std::string storePage = "market://details?id=org.pelloran.game";
  /// The same page on the web: what a desktop opens for a store address of the phone form.
  std::string storeWebPage = "https://play.google.com/store/apps/details?id=org.pelloran.game";
  /// The page the main menu's rate button opens.
  std::string ratingPage = "market://details?id=org.pelloran.game";
  /// The privacy page.
  std::string privacyPage = "https://pelloran.example/privacy";
  /// The text shared by the share button.
  std::string shareMessage = "Pelloran https://play.google.com/store/apps/details?id=org.pelloran.game";
  /// How the in-process ad networks behave (the "ads" member).
  AdSettings ads = AdSettings::defaults();
  /// When the rating prompt may ask (the "rating" member).
  RatingSettings rating;
  /// Whether logging in to the game service succeeds (the "gameServices" member).
  GameServicesSettings gameServices;
};

/// Reads settings from JSON text. A missing member keeps its default; a member of the wrong
/// type keeps its default and adds a line to `problems`; text that is not a JSON object gives
/// the defaults and one line.
GameSettings readGameSettings(std::string_view jsonText, std::vector<std::string>& problems);

/// Reads the settings file; a file that cannot be read gives the defaults and one line.
GameSettings loadGameSettings(const std::string& path, std::vector<std::string>& problems);

}  // namespace pelloran
