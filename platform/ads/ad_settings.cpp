/*
 * Builds the settings that drive the in-process ad networks, either from two built-in sets or by
 * laying a JSON object over a base set. The JSON path starts from a complete base and overwrites
 * one field at a time, so an absent or refused member leaves the base value standing and no input
 * makes the load fail as a whole. Each helper checks a value's type before converting it, because
 * the JSON library throws on a mismatched conversion, and reports refusals by appending to the
 * caller's warnings list.
 */
#include "platform/ads/ad_settings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <nlohmann/json.hpp>

namespace pelloran {

namespace {

// These names are also the keys looked up under "networks" in the JSON, matched exactly and with
// case. Their order sets the order of the network list and pairs each name with its row in
// defaults().
constexpr const char* kNetworkNames[] = {"AdMob", "EngineAds", "IronSource", "Facebook", "AppLovin"};
constexpr float kLongestSetting = 3600.0f;
constexpr AdFormat kFormats[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};

// Returns true only when `out` was written; a missing key gives false without a warning. Both ends
// of the range are accepted, so 0 and 3600 pass while -1 and 3600.5 are refused.
bool readSeconds(const nlohmann::json& object, const char* key, float& out, std::vector<std::string>& warnings) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 ||
      it->get<double>() > kLongestSetting) {
    warnings.push_back(std::string("ads: ") + key + " must be a number of seconds from 0 to 3600");
    return false;
  }
  out = static_cast<float>(it->get<double>());
  return true;
}

void readFlag(const nlohmann::json& object, const char* key, bool& out, std::vector<std::string>& warnings) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_boolean()) {
    warnings.push_back(std::string("ads: ") + key + " must be true or false");
    return;
  }
  out = it->get<bool>();
}

// Entries are judged one by one: ["banner", "video"] adds Banner and warns once for "video".
// Accepted formats are appended to those the base already holds, so JSON can extend that list but
// not clear it. A repeated format is harmless, since mayFill() only asks whether it is present.
void readEmptyFormats(const nlohmann::json& object, AdNetworkSettings& network, std::vector<std::string>& warnings) {
  const auto list = object.find("emptyFormats");
  if (list == object.end()) return;
  const std::string problem = "ads: " + network.name + " emptyFormats must be a list of \"interstitial\", \"rewarded video\" and \"banner\"";
  if (!list->is_array()) {
    warnings.push_back(problem);
    return;
  }
  for (const nlohmann::json& entry : *list) {
    const auto format = std::find_if(std::begin(kFormats), std::end(kFormats), [&entry](AdFormat f) {
      return entry.is_string() && entry.get<std::string>() == adFormatName(f);
    });
    if (format == std::end(kFormats))
      warnings.push_back(problem);
    else
      network.emptyFormats.push_back(*format);
  }
}

void readNetwork(const nlohmann::json& object, AdNetworkSettings& network, std::vector<std::string>& warnings) {
  readSeconds(object, "loadSeconds", network.loadSeconds, warnings);
  readSeconds(object, "retrySeconds", network.retrySeconds, warnings);
  readFlag(object, "failToLoad", network.failToLoad, warnings);
  readEmptyFormats(object, network, warnings);
  if (const auto fill = object.find("fillRate"); fill != object.end()) {
    if (fill->is_number() && fill->get<double>() >= 0.0 && fill->get<double>() <= 1.0)
      network.fillRate = static_cast<float>(fill->get<double>());
    else
      warnings.push_back("ads: " + network.name + " fillRate must be from 0 to 1");
  }
  if (const auto seed = object.find("seed"); seed != object.end()) {
    // The parser stores a non-negative whole number as unsigned, so -1 and 7.0 are both refused
    // here. Reading 64 bits before the range check keeps 4294967296 from wrapping to seed 0.
    if (seed->is_number_unsigned() && seed->get<std::uint64_t>() <= 0xffffffffu)
      network.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
    else
      warnings.push_back("ads: " + network.name + " seed must be a whole number from 0 to 4294967295");
  }
}

}  // namespace

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded video";
    case AdFormat::Banner: return "banner";
  }
  // Reached only by a value outside the enumerators, for instance one made by a cast.
  return "ad";
}

bool AdNetworkSettings::mayFill(AdFormat format) const {
  // AdNetwork::advance() draws its random number before asking this, so a blocked format still
  // moves its sequence on.
  return !failToLoad && std::find(emptyFormats.begin(), emptyFormats.end(), format) == emptyFormats.end();
}

AdSettings AdSettings::defaults() {
  // Load times, fill rates and back-offs of the order mediated networks show for a small game:
  // none fills every request, and after an empty load a network backs off for a minute or
  // more, as real SDKs do. With these, every ad flow of the game happens in a season of play
  // (tests/game/services/ad_season_test.cpp prints how often).
  struct Delivered {
    float loadSeconds;
    float fillRate;
    float retrySeconds;
    std::uint32_t seed;
  };
  constexpr Delivered kDelivered[] = {
      {1.5f, 0.45f, 180.0f, 13},  // AdMob
      {3.0f, 0.3f, 240.0f, 23},  // EngineAds
      {3.5f, 0.4f, 60.0f, 37},  // IronSource
      {2.0f, 0.35f, 60.0f, 41},  // Facebook
      {2.8f, 0.55f, 30.0f, 53},  // AppLovin
  };
  AdSettings settings;
  for (std::size_t i = 0; i < std::size(kNetworkNames); ++i) {
    const Delivered& d = kDelivered[i];
    // The initialisers follow the member order of AdNetworkSettings, where the back-off comes
    // after the seed, so it is set separately below.
    AdNetworkSettings network{kNetworkNames[i], d.loadSeconds, d.fillRate, false, d.seed};
    network.retrySeconds = d.retrySeconds;
    settings.networks.push_back(network);
  }
  return settings;
}

AdSettings AdSettings::alwaysFilling() {
  AdSettings settings;
  std::uint32_t seed = 1;
  float loadSeconds = 1.0f;
  for (const char* name : kNetworkNames) {
    // Load times run 1.0, 1.25, 1.5, 1.75 and 2.0 seconds with seeds 1 to 5. A fill rate of 1
    // always fills because the roll compared with it stays below 1.
    settings.networks.push_back({name, loadSeconds, 1.0f, false, seed++});
    loadSeconds += 0.25f;
  }
  return settings;
}

AdSettings AdSettings::fromJson(const nlohmann::json& object, std::vector<std::string>& warnings, AdSettings base) {
  AdSettings settings = std::move(base);
  if (!object.is_object()) {
    warnings.push_back("ads: the settings must be an object");
    return settings;
  }
  readFlag(object, "noAds", settings.noAds, warnings);
  readFlag(object, "debug", settings.debug, warnings);
  readSeconds(object, "interstitialCloseSeconds", settings.interstitialCloseSeconds, warnings);
  readSeconds(object, "rewardedSeconds", settings.rewardedSeconds, warnings);
  const auto networks = object.find("networks");
  if (networks == object.end()) return settings;
  if (!networks->is_object()) {
    warnings.push_back("ads: networks must be an object keyed by network name");
    return settings;
  }
  // The loop walks the base's networks rather than the JSON's keys, so JSON can neither add nor
  // reorder networks, and an unknown name is passed over without a warning.
  for (AdNetworkSettings& network : settings.networks) {
    const auto entry = networks->find(network.name);
    if (entry == networks->end()) continue;
    if (entry->is_object())
      readNetwork(*entry, network, warnings);
    else
      warnings.push_back("ads: networks." + network.name + " must be an object");
  }
  return settings;
}

}  // namespace pelloran
