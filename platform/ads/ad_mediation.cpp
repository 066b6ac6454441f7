/*
 * Picks a loaded ad from ordered lists, keeps at most one full-screen ad on screen and reports how
 * it ended. After initialize() starts the loads, update() advances the loaders, then the overlay's
 * clock, then delivers the queued callbacks. The full-screen show methods use up a ready ad, keep
 * the caller's callback and fill the overlay; finishOverlay() empties it and queues that callback.
 * Interstitials and banners also need canShowAds(), rewarded videos don't.
 */
#include "platform/ads/ad_mediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelloran {

namespace {

constexpr std::size_t kScreenLogLines = 12;
// The order is the priority firstReady() follows and also fixes the index callers pass, so moving
// a name changes both. Index 1 is EngineAds here but AppLovin in the banner list.
constexpr const char* kInterstitialOrder[] = {"AdMob", "EngineAds", "IronSource", "Facebook", "AppLovin"};
constexpr const char* kRewardedOrder[] = {"AdMob", "EngineAds", "IronSource", "Facebook", "AppLovin"};
constexpr const char* kBannerOrder[] = {"AdMob", "AppLovin", "IronSource"};

AdNetworkSettings networkNamed(const AdSettings& settings, const char* name) {
  for (const AdNetworkSettings& n : settings.networks)
    if (n.name == name) return n;
  // A listed name without settings still gets an adapter, with default settings, so the indexes
  // after it don't shift.
  AdNetworkSettings fallback;
  fallback.name = name;
  return fallback;
}

template <std::size_t N>
std::vector<AdNetwork> adapterList(const AdSettings& settings, const char* const (&order)[N], AdFormat format) {
  std::vector<AdNetwork> list;
  // Each adapter holds its own copy of the settings, so one network loads separately for each
  // format.
  for (const char* name : order) list.emplace_back(networkNamed(settings, name), format);
  return list;
}

}  // namespace

int AdOverlay::secondsLeft() const {
  // Rounding up shows 1 until the time is really over: 10 seconds with 7.2 elapsed gives 3. An
  // interstitial can stay past its duration, so a negative result is raised to 0.
  return std::max(0, static_cast<int>(std::ceil(duration - elapsed)));
}

// The lists read the adSettings member, since the parameter has been moved from by then.
// adSettings must therefore stay declared before them.
AdMediation::AdMediation(AdSettings settings, FrameCounter frames, ServiceLog logLine)
    : adSettings(std::move(settings)),
      callbacks(std::move(frames)),
      log(std::move(logLine)),
      interstitials(adapterList(adSettings, kInterstitialOrder, AdFormat::Interstitial)),
      rewarded(adapterList(adSettings, kRewardedOrder, AdFormat::Rewarded)),
      banners(adapterList(adSettings, kBannerOrder, AdFormat::Banner)) {}

void AdMediation::initialize() {
  if (started) return;
  started = true;
  for (auto* list : {&interstitials, &rewarded, &banners})
    for (AdNetwork& network : *list) network.startLoading();
  debugLine("Ads initialised");
}

const AdNetwork* AdMediation::at(const std::vector<AdNetwork>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

AdNetwork* AdMediation::at(std::vector<AdNetwork>& list, int index) {
  return const_cast<AdNetwork*>(at(std::as_const(list), index));
}

int AdMediation::firstReady(const std::vector<AdNetwork>& list) const {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].ready()) return static_cast<int>(i);
  return -1;
}

bool AdMediation::isInterstitialAvailable(int index) const {
  const AdNetwork* network = at(interstitials, index);
  return network && network->ready() && canShowAds();
}

bool AdMediation::isRewardedVideoAvailable(int index) const {
  // Rewarded videos are the player's own choice: the no-ads setting does not gate them.
  const AdNetwork* network = at(rewarded, index);
  return network && network->ready();
}

bool AdMediation::isBannerAvailable(int index) const {
  const AdNetwork* network = at(banners, index);
  return network && network->ready() && canShowAds();
}

bool AdMediation::overlayBusy(const char* what) {
  if (!shown) return false;
  debugLine(std::string("Ignored ") + what + ": an ad is already on screen");
  return true;
}

void AdMediation::showInterstitial(int index, ClosedCallback closed) {
  // Availability is tested first, so an ad that isn't ready is refused without a debug line. A
  // refused call drops its callback without calling it.
  if (!isInterstitialAvailable(index) || overlayBusy("interstitial")) return;
  AdNetwork& network = *at(interstitials, index);
  network.consume();
  shown = AdOverlay{AdFormat::Interstitial, network.name(), 0.0f, adSettings.interstitialCloseSeconds};
  onClosed = std::move(closed);
  onCompleted = nullptr;
  debugLine("Interstitial shown from: " + network.name());
}

void AdMediation::showRewardedVideo(int index, CompletedCallback completed) {
  if (!isRewardedVideoAvailable(index) || overlayBusy("rewarded video")) return;
  AdNetwork& network = *at(rewarded, index);
  network.consume();
  shown = AdOverlay{AdFormat::Rewarded, network.name(), 0.0f, adSettings.rewardedSeconds};
  onCompleted = std::move(completed);
  onClosed = nullptr;
  debugLine("Rewarded video shown from: " + network.name());
}

void AdMediation::showBanner(int index, BannerPosition position, BannerType type) {
  if (!isBannerAvailable(index)) return;
  const AdNetwork& network = *at(banners, index);
  // A banner isn't consumed, so its adapter stays ready and can be shown again. A new banner
  // replaces the current one.
  bannerShown = AdBanner{network.name(), position, type};
  debugLine("Banner shown from: " + network.name());
}

bool AdMediation::isInterstitialAvailable() const { return canShowAds() && firstReady(interstitials) >= 0; }

void AdMediation::showInterstitial(ClosedCallback closed) {
  if (!canShowAds()) return;
  const int index = firstReady(interstitials);
  if (index >= 0) showInterstitial(index, std::move(closed));
}

bool AdMediation::isRewardedVideoAvailable() const { return firstReady(rewarded) >= 0; }

void AdMediation::showRewardedVideo(CompletedCallback completed) {
  const int index = firstReady(rewarded);
  if (index >= 0) showRewardedVideo(index, std::move(completed));
}

void AdMediation::showBanner(BannerPosition position, BannerType type) {
  if (!canShowAds()) return;
  const int index = firstReady(banners);
  if (index >= 0) showBanner(index, position, type);
}

void AdMediation::hideBanner() { bannerShown.reset(); }

void AdMediation::closeOverlay() {
  if (!shown || !shown->closable()) return;
  // A video closed at 4 of 10 seconds reports false; one whose length is 0 can report true before
  // update() ends it.
  finishOverlay(shown->format == AdFormat::Rewarded && shown->elapsed >= shown->duration);
}

void AdMediation::finishOverlay(bool completed) {
  // Needs an overlay on screen, which both callers check. The copy keeps the network's name after
  // shown is emptied.
  const AdOverlay ended = *shown;
  shown.reset();
  if (ended.format == AdFormat::Interstitial) {
    // The callback is taken out of its member before it is queued, so one ad can't report twice,
    // and it doesn't run inside closeOverlay().
    if (ClosedCallback closed = std::exchange(onClosed, nullptr))
      callbacks.post([closed, network = ended.network] { closed(network); });
    return;
  }
  debugLine(std::string("Rewarded video from ") + ended.network + (completed ? " completed" : " closed early"));
  if (CompletedCallback done = std::exchange(onCompleted, nullptr))
    callbacks.post([done, completed] { done(completed); });
}

void AdMediation::update(float seconds) {
  // A negative, NaN or infinite frame time counts as 0, so no clock runs backwards or jumps to its
  // end. Due callbacks are still delivered.
  const float step = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  for (auto* list : {&interstitials, &rewarded, &banners})
    for (AdNetwork& network : *list)
      if (network.advance(step))
        debugLine(network.name() + " " + adFormatName(network.format()) +
                  (network.lastLoadFilled() ? " loaded" : " failed to load"));
  if (shown) {
    shown->elapsed += step;
    // A video that has played to its end closes itself with its reward.
    if (shown->format == AdFormat::Rewarded && shown->elapsed >= shown->duration) finishOverlay(true);
  }
  callbacks.deliver();
}

void AdMediation::screenLog(const std::string& line) {
  if (log) log(line);
  screenLines.push_back(line);
  while (screenLines.size() > kScreenLogLines) screenLines.pop_front();
}

void AdMediation::debugLine(const std::string& line) {
  if (adSettings.debug) screenLog(line);
}

}  // namespace pelloran
