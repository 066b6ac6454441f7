/*
 * Carries the ad calls that buttons trigger to the shared mediation service, choosing networks by
 * index. Interstitials, banners and rewarded videos are tested for availability before a chosen
 * network is shown, while ShowInterstitial leaves the choice to the service. Results come back
 * later through callbacks, which first check that this controller still exists and then call its
 * virtual methods, so derived controllers decide what follows.
 */
#include "game/services/ad_buttons.h"

#include <cstdint>

#include "engine/engine.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "platform/notifications/local_notifications.h"

namespace pelloran {

namespace {
constexpr int kRewardedNetworks = 5;
constexpr const char* kNotificationData = "opened from the start-up notification";
}  // namespace

void AdButtons::scheduleStartUpNotification() {
  // Widened to 64 bits before multiplying, so large hour values do not overflow an int. One hour,
  // 30 minutes and 15 seconds give 3600 + 1800 + 15 = 5415 seconds.
  const std::int64_t delay = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
  ServicesHost::of(engine()).notifications().schedule(gameName, notificationBody, delay, "icon_0", "icon_1",
                                                      kNotificationData);
}

AdMediation& AdButtons::ads() const { return ServicesHost::of(engine()).ads(); }

bool AdButtons::interstitialReady(int index) const { return ads().isInterstitialAvailable(index); }

bool AdButtons::rewardedReady(int index) const { return ads().isRewardedVideoAvailable(index); }

void AdButtons::showInterstitialOf(int index) {
  const Ref<AdButtons> self(this);
  // The engine is captured on its own because the ad may close after this controller is gone, and
  // the log line is still wanted then.
  ads().showInterstitial(index, [self, &owner = engine()](const std::string& network) {
    if (AdButtons* controller = self.get())
      controller->InterstitialClosed(network);
    else
      owner.log().line("Interstitial closed from: " + network + " after its ad controller was gone");
  });
}

// The order of the arguments is the preference: the second network is tried only if the first is
// not ready, and nothing is shown if neither is.
void AdButtons::showFirstReady(int first, int second) {
  if (interstitialReady(first))
    showInterstitialOf(first);
  else if (interstitialReady(second))
    showInterstitialOf(second);
}

void AdButtons::showBannerOf(int index, bool top, bool smart) {
  if (!ads().isBannerAvailable(index)) return;
  ads().showBanner(index, top ? BannerPosition::Top : BannerPosition::Bottom,
                   smart ? BannerType::Smart : BannerType::Standard);
}

void AdButtons::showRewardedOf(int index) {
  const Ref<AdButtons> self(this);
  // The scene name is copied when the video starts, so the callback can compare it with the scene
  // active at the end. A video started in one scene and finished in another never reaches
  // CompleteMethod.
  ads().showRewardedVideo(index, [self, scene = engine().activeSceneName(), &owner = engine()](bool completed) {
    AdButtons* controller = self.get();
    if (!controller) {
      owner.log().line("Rewarded video ended after its ad controller was gone");
    } else if (owner.activeSceneName() != scene) {
      // Its reward belonged to a level that is no longer there.
      owner.log().line("Rewarded video ended after its scene " + scene + " closed; nothing granted");
    } else {
      controller->CompleteMethod(completed);
    }
  });
}

void AdButtons::AdmobInterstitial() {
  // The readiness test belongs here because showInterstitialOf does not repeat it.
  if (interstitialReady(0)) showInterstitialOf(0);
}
void AdButtons::EngineAdsInterstitial() {
  if (interstitialReady(1)) showInterstitialOf(1);
}
void AdButtons::IronSourceInterstitial() {
  if (interstitialReady(2)) showInterstitialOf(2);
}
void AdButtons::FacebookInterstitial() {
  if (interstitialReady(3)) showInterstitialOf(3);
}
void AdButtons::ApplovinInterstitial() {
  if (interstitialReady(4)) showInterstitialOf(4);
}

void AdButtons::ShowAdmob_EngineAds() { showFirstReady(0, 1); }
void AdButtons::ShowEngineAds_Admob() { showFirstReady(1, 0); }
void AdButtons::ShowIron_Applovin() { showFirstReady(2, 4); }
void AdButtons::ShowFacebook_Applovin() { showFirstReady(3, 4); }
void AdButtons::ShowApplovin_Admob() { showFirstReady(4, 0); }

void AdButtons::ShowInterstitial() { ads().showInterstitial(); }

void AdButtons::ShowBannerApplovin() { showBannerOf(1, true, false); }
void AdButtons::ShowBannerIronSource() { showBannerOf(2, true, false); }
void AdButtons::HideBanner() { ads().hideBanner(); }

void AdButtons::ShowRewardedVideo() {
  // The lowest ready index wins: with networks 1 and 3 ready, 1 is shown and the return stops the
  // loop from starting a second video.
  for (int index = 0; index < kRewardedNetworks; ++index)
    if (rewardedReady(index)) {
      showRewardedOf(index);
      return;
    }
}

void AdButtons::IncreaseCustomEvents() { ServicesHost::of(engine()).rating().IncreaseCustomEvents(); }

void AdButtons::InterstitialClosed(const std::string& advertiser) { logInterstitialClosed(engine(), ads(), advertiser); }

void logInterstitialClosed(Engine& engine, AdMediation& ads, const std::string& advertiser) {
  // With the debug flag off, neither log gets a line.
  if (!ads.debug()) return;
  const std::string line = "Interstitial closed from: " + advertiser + " -> Resume Game ";
  engine.log().line(line);
  ads.screenLog(line);
}

}  // namespace pelloran
