#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_settings.h"
#include "platform/main_thread_queue.h"
#include "platform/service_store.h"

namespace pelloran {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart };

/// The full-screen ad on show. The game draws it and reports the close button.
struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  /// The network that served it (named only in the debug log, never on the ad).
  std::string network;
  /// Seconds on screen so far.
  float elapsed = 0.0f;
  /// Interstitial: when its close button appears. Rewarded video: its length.
  float duration = 0.0f;
  /// The close button is shown.
  bool closable() const { return format == AdFormat::Rewarded || elapsed >= duration; }
  /// Whole seconds left of a video or of the wait for the close button, rounded up.
  int secondsLeft() const;
};

/// The banner on show.
struct AdBanner {
  std::string network;
  BannerPosition position = BannerPosition::Bottom;
  BannerType type = BannerType::Standard;
};

/// The ad mediation package: three ordered adapter lists (interstitial, rewarded video,
/// banner) over five in-process networks, serving the game's own house ads. Ads are addressed
/// by their index in a list; an index outside a list is never ready and shows nothing.
///
/// Every callback comes on the main thread, from update(), on a later frame than the call
/// that caused it. Nothing here waits: loading runs on the frame time update() is given.
class AdMediation {
 public:
  using ClosedCallback = std::function<void(const std::string& network)>;
  using CompletedCallback = std::function<void(bool completed)>;

  AdMediation(AdSettings settings, FrameCounter frames, ServiceLog log);

  /// Starts loading every list's ads; later calls do nothing.
  void initialize();
  bool initialized() const { return started; }

  /// Ads may be shown at all: false when the player turned them off.
  bool canShowAds() const { return !adSettings.noAds; }
  void setNoAds(bool off) { adSettings.noAds = off; }
  bool debug() const { return adSettings.debug; }
  void setDebug(bool on) { adSettings.debug = on; }

  // Per adapter, by index in its list.
  bool isInterstitialAvailable(int index) const;
  void showInterstitial(int index, ClosedCallback closed);
  bool isRewardedVideoAvailable(int index) const;
  void showRewardedVideo(int index, CompletedCallback completed);
  bool isBannerAvailable(int index) const;
  void showBanner(int index, BannerPosition position, BannerType type);

  // The package's own mediation: the first ready adapter of a list.
  bool isInterstitialAvailable() const;
  /// The first ready interstitial; `closed` may be empty.
  void showInterstitial(ClosedCallback closed = {});
  bool isRewardedVideoAvailable() const;
  void showRewardedVideo(CompletedCallback completed);
  void showBanner(BannerPosition position, BannerType type);
  void hideBanner();

  /// The interstitial or rewarded video on screen, if any.
  const std::optional<AdOverlay>& overlay() const { return shown; }
  const std::optional<AdBanner>& banner() const { return bannerShown; }
  /// The player pressed the overlay's close button (ignored while it is hidden). A rewarded
  /// video closed before its end reports completed = false.
  void closeOverlay();

  /// Advances loading and the overlay by `seconds` of real time and delivers due callbacks.
  void update(float seconds);

  /// Lines for the on-screen debug panel, newest last; also written to the log.
  void screenLog(const std::string& line);
  const std::deque<std::string>& screenLogLines() const { return screenLines; }

  const std::vector<AdNetwork>& interstitialList() const { return interstitials; }
  const std::vector<AdNetwork>& rewardedList() const { return rewarded; }
  const std::vector<AdNetwork>& bannerList() const { return banners; }

 private:
  static const AdNetwork* at(const std::vector<AdNetwork>& list, int index);
  AdNetwork* at(std::vector<AdNetwork>& list, int index);
  int firstReady(const std::vector<AdNetwork>& list) const;
  bool overlayBusy(const char* what);
  void finishOverlay(bool completed);
  void debugLine(const std::string& line);

  AdSettings adSettings;
  MainThreadQueue callbacks;
  ServiceLog log;
  std::vector<AdNetwork> interstitials;
  std::vector<AdNetwork> rewarded;
  std::vector<AdNetwork> banners;
  std::optional<AdOverlay> shown;
  ClosedCallback onClosed;
  CompletedCallback onCompleted;
  std::optional<AdBanner> bannerShown;
  std::deque<std::string> screenLines;
  bool started = false;
};

}  // namespace pelloran
