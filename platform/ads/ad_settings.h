#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pelloran {

/// The kinds of ad a network serves.
enum class AdFormat { Interstitial, Rewarded, Banner };

/// "interstitial", "rewarded video", "banner".
const char* adFormatName(AdFormat format);

/// How one in-process ad network behaves: how long an ad takes to load, how often a load
/// fills, how long it waits after a load that did not, whether every load fails, and the seed
/// of its random source (the same seed, the same run).
struct AdNetworkSettings {
  std::string name;
  float loadSeconds = 1.0f;
  /// Chance that a finished load has an ad, 0…1.
  float fillRate = 1.0f;
  bool failToLoad = false;
  std::uint32_t seed = 1;
  /// Seconds before the next load after one that did not fill (a network's back-off).
  float retrySeconds = 0.0f;
  /// Formats of which this network has no ads at all, while its others fill (a network may
  /// have videos but no interstitials).
  std::vector<AdFormat> emptyFormats;

  /// A finished load of `format` may have an ad.
  bool mayFill(AdFormat format) const;
};

/// The mediation package's settings: its five networks and how its house ads behave.
struct AdSettings {
  /// AdMob, EngineAds, IronSource, Facebook, AppLovin, in that order.
  std::vector<AdNetworkSettings> networks;
  /// The player turned ads off: no interstitial, no banner. Rewarded videos still play.
  bool noAds = false;
  /// Names the serving network in an on-screen log panel.
  bool debug = false;
  /// An interstitial's close button appears after this many seconds.
  float interstitialCloseSeconds = 3.0f;
  /// Length of a rewarded video.
  float rewardedSeconds = 10.0f;

  /// The delivered networks: each loads in a few seconds and fills some of its requests, as
  /// real ones do, backing off after an empty load; seeded, and each unlike the others.
  static AdSettings defaults();
  /// Five networks that load in a second or two and always fill (tests, demonstrations).
  static AdSettings alwaysFilling();
  /// `base` with what `object` sets (the "ads" member of the settings file). A member of the
  /// wrong type or range is skipped with a line in `warnings`.
  static AdSettings fromJson(const nlohmann::json& object, std::vector<std::string>& warnings,
                             AdSettings base = defaults());
};

}  // namespace pelloran
