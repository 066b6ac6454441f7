/*
 * Passes button operations on to the one live AdScript, which is looked up at each call so that no
 * pointer is kept between clicks. Without a controller, a call writes a log line and does nothing
 * else.
 */
#include "game/services/call_ads.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/services/ad_script.h"

namespace pelloran {

void CallAds::reflect(TypeInfo& type) {
  Reflector<CallAds>(type, "CallAds")
      .operation("showBanner", &CallAds::showBanner)
      .operation("watchVideo", &CallAds::watchVideo)
      .operation("watchSkipVideo", &CallAds::watchSkipVideo);
}

AdScript* CallAds::controller() const {
  AdScript* ads = AdScript::instance.get();
  if (!ads) engine().log().line("CallAds: no ad controller in the scene");
  return ads;
}

void CallAds::showBanner() {
  if (AdScript* ads = controller()) ads->invokeBanner();
}

void CallAds::watchVideo() {
  if (AdScript* ads = controller()) ads->watchRewardVideo();
}

void CallAds::watchSkipVideo() {
  AdScript* ads = controller();
  if (!ads) return;
  // Comes before the offer is tried, so the banner is hidden even if no video is ready.
  ads->hideAdmobBanner();
  ads->watchSkipLevelRewardVideo();
}

}  // namespace pelloran
