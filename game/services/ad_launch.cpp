#include "game/services/ad_launch.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/services/ad_script.h"

namespace pelloran {

void AdLaunch::reflect(TypeInfo& type) { Reflector<AdLaunch>(type, "AdLaunch"); }

void AdLaunch::update() {
  if (!Global::isFirstTime || engine().activeSceneName() != kMainMenuScene) return;
  Global::isFirstTime = false;
  AdScript* ads = AdScript::instance.get();
  if (!ads) {
    // The launch is over either way; without a controller no ad was displayed.
    engine().log().line("AdLaunch: no ad controller in the scene");
    return;
  }
  ads->showAdmobInterstitial();
  Global::isLaunchAdDisplayed = true;
}

}  // namespace pelloran
