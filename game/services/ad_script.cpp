#include "game/services/ad_script.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

void AdScript::reflect(TypeInfo& type) {
  Reflector<AdScript>(type, "AdScript")
      .operation("hideAdmobBanner", &AdScript::hideAdmobBanner)
      .operation("HideBanner", &AdScript::hideAdmobBanner);
}

void AdScript::resetStatics() {
  instance = Ref<AdScript>();
  rewardLoaded = false;
  hideSkipRewardBtn = false;
  continueReward = false;
}

void AdScript::hideAdmobBanner() { bannerShown = false; }

void AdScript::awake() {
  if (instance) {
    engine().destroy(gameObject());
    return;
  }
  instance = this;
  if (!gameObject().parent()) engine().dontDestroyOnLoad(gameObject());
}

}  // namespace pelloran
