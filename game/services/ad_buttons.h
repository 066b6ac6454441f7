#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/reflector.h"

namespace pelloran {

class AdMediation;
class Engine;

/// The ad operations the two ad controllers share (`AdScript` and `AdsManager`): one
/// network's interstitial, the first ready of a pair, the package's own pick, the banners, the
/// first ready rewarded video and the rating prompt's custom events. Networks are addressed by
/// their index in the package's lists; "ready" is the adapter's readiness and, but for rewarded
/// videos, the package's may-show test. Both also schedule the start-up notification.
class AdButtons : public Component {
 public:
  /// Start-up notification: delay, title and text (scene-editor values).
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  std::string gameName;
  std::string notificationBody;

  void AdmobInterstitial();
  void EngineAdsInterstitial();
  void IronSourceInterstitial();
  void FacebookInterstitial();
  void ApplovinInterstitial();
  void ShowAdmob_EngineAds();
  void ShowEngineAds_Admob();
  void ShowIron_Applovin();
  void ShowFacebook_Applovin();
  void ShowApplovin_Admob();
  /// The package's own pick, with no closed callback.
  void ShowInterstitial();
  void ShowBannerApplovin();
  void ShowBannerIronSource();
  void HideBanner();
  /// The first ready rewarded network of all five, changing no flag.
  void ShowRewardedVideo();
  /// One custom event towards the rating prompt.
  void IncreaseCustomEvents();

  /// Closed callback of every interstitial shown from here.
  virtual void InterstitialClosed(const std::string& advertiser);
  /// A rewarded video's outcome.
  virtual void CompleteMethod(bool completed) = 0;

  /// Binds the shared fields and operations under their names.
  template <class T>
  static void reflectShared(Reflector<T>& type) {
    // The members are this base's: named as the derived type's so the field reader can deduce them.
    type.field("hours", static_cast<int T::*>(&T::hours))
        .field("minutes", static_cast<int T::*>(&T::minutes))
        .field("seconds", static_cast<int T::*>(&T::seconds))
        .field("gameName", static_cast<std::string T::*>(&T::gameName))
        .field("notificationBody", static_cast<std::string T::*>(&T::notificationBody))
        .operation("AdmobInterstitial", &T::AdmobInterstitial)
        .operation("EngineAdsInterstitial", &T::EngineAdsInterstitial)
        .operation("IronSourceInterstitial", &T::IronSourceInterstitial)
        .operation("FacebookInterstitial", &T::FacebookInterstitial)
        .operation("ApplovinInterstitial", &T::ApplovinInterstitial)
        .operation("ShowAdmob_EngineAds", &T::ShowAdmob_EngineAds)
        .operation("ShowEngineAds_Admob", &T::ShowEngineAds_Admob)
        .operation("ShowIron_Applovin", &T::ShowIron_Applovin)
        .operation("ShowFacebook_Applovin", &T::ShowFacebook_Applovin)
        .operation("ShowApplovin_Admob", &T::ShowApplovin_Admob)
        .operation("ShowInterstitial", &T::ShowInterstitial)
        .operation("ShowBannerAdmob", &T::ShowBannerAdmob)
        .operation("ShowBannerApplovin", &T::ShowBannerApplovin)
        .operation("ShowBannerIronSource", &T::ShowBannerIronSource)
        .operation("HideBanner", &T::HideBanner)
        .operation("ShowRewardedVideo", &T::ShowRewardedVideo)
        .operation("IncreaseCustomEvents", &T::IncreaseCustomEvents);
  }

 protected:
  /// Schedules the start-up notification with the game's icons.
  void scheduleStartUpNotification();
  AdMediation& ads() const;
  bool interstitialReady(int index) const;
  bool rewardedReady(int index) const;
  /// Shows network `index`'s interstitial (the caller has checked it is ready).
  void showInterstitialOf(int index);
  void showFirstReady(int first, int second);
  void showBannerOf(int index, bool top, bool smart);
  /// Shows network `index`'s rewarded video; its outcome reaches CompleteMethod only while the
  /// scene it was started in is still the one shown.
  void showRewardedOf(int index);
};

/// "Interstitial closed from: …" in the debug log and the package's on-screen log, when the
/// package's debug flag is on.
void logInterstitialClosed(Engine& engine, AdMediation& ads, const std::string& advertiser);

}  // namespace pelloran
