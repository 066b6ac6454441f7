#include "platform/ads/ad_network.h"

#include <utility>

namespace pelloran {

namespace {
/// Each format of a network draws from its own sequence, so loading banners does not change
/// which interstitials fill.
std::uint32_t formatSeed(std::uint32_t seed, AdFormat format) {
  return seed * 2654435761u + static_cast<std::uint32_t>(format) * 40503u + 1u;
}
}  // namespace

AdNetwork::AdNetwork(AdNetworkSettings networkSettings, AdFormat format)
    : settings(std::move(networkSettings)), kind(format), random(formatSeed(settings.seed, format)) {}

void AdNetwork::startLoading() {
  if (loading || loaded) return;
  loading = true;
  loadedFor = 0.0f;
}

bool AdNetwork::advance(float seconds) {
  if (!loading) return false;
  loadedFor += seconds;
  if (loadedFor < settings.loadSeconds) return false;
  // mt19937's output is fixed by the standard; the distributions are not, so scale by hand.
  const double roll = static_cast<double>(random()) / 4294967296.0;
  lastFilled = settings.mayFill(kind) && roll < static_cast<double>(settings.fillRate);
  // An empty load backs off before it tries again.
  loadedFor = lastFilled ? 0.0f : -settings.retrySeconds;
  if (lastFilled) {
    loading = false;
    loaded = true;
  }
  return true;
}

void AdNetwork::consume() {
  loaded = false;
  startLoading();
}

}  // namespace pelloran
