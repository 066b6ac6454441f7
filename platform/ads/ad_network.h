#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/ads/ad_settings.h"

namespace pelloran {

/// One network's loader for one kind of ad: it loads for the network's load time, then fills
/// or not by its fill rate (drawn from its own seeded random source), and after an empty load
/// tries again once its back-off has passed. An ad once shown is used up and the next one
/// starts loading.
class AdNetwork {
 public:
  AdNetwork(AdNetworkSettings settings, AdFormat format);

  const std::string& name() const { return settings.name; }
  AdFormat format() const { return kind; }
  /// An ad is loaded and waiting to be shown.
  bool ready() const { return loaded; }
  /// Starts the first load (nothing loads before the package is initialised).
  void startLoading();
  /// Advances the load by `seconds`; returns true when a load finished on this call.
  bool advance(float seconds);
  /// The loaded ad was shown: the next one starts loading.
  void consume();
  /// How the last finished load ended (for the debug log).
  bool lastLoadFilled() const { return lastFilled; }

 private:
  AdNetworkSettings settings;
  AdFormat kind;
  std::mt19937 random;
  bool loading = false;
  bool loaded = false;
  bool lastFilled = false;
  float loadedFor = 0.0f;
};

}  // namespace pelloran
