#include "game/services/ads_manager.h"

#include "engine/engine.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "platform/notifications/local_notifications.h"

namespace pelloran {

void AdsManager::reflect(TypeInfo& type) {
  Reflector<AdsManager> reflector(type, "AdsManager");
  reflectShared(reflector);
}

void AdsManager::awake() { ServicesHost::of(engine()).ads().initialize(); }

void AdsManager::start() {
  // The notifications and the rating prompt read the store, which stays closed until the
  // scene's first frame.
  ServicesHost& host = ServicesHost::of(engine());
  host.notifications().initialize(true);
  host.rating().initialize();
  host.rating().showIfConditionsMet();
  scheduleStartUpNotification();
}

void AdsManager::ShowBannerAdmob() { showBannerOf(0, true, false); }

void AdsManager::CompleteMethod(bool) {}

}  // namespace pelloran
