/*
 * Advances a progress value by game time, shows it as the ring's fill and, once full, asks the
 * level's controller to skip the reward video.
 */
#include "game/scenery/radial_progress.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"

namespace pelloran {

void RadialProgress::reflect(TypeInfo& type) {
  Reflector<RadialProgress>(type, "RadialProgress")
      .field("LoadingBar", &RadialProgress::LoadingBar)
      .field("currentValue", &RadialProgress::currentValue)
      .field("speed", &RadialProgress::speed);
}

void RadialProgress::start() { gm = engine().findObjectOfType<GameManager>(); }

void RadialProgress::update() {
  // At speed 20 the ring fills in five seconds; the last step may overshoot kFull slightly, as
  // nothing clamps it.
  if (currentValue < kFull) currentValue += speed * engine().time().deltaTime;
  UIImage* ring = LoadingBar.get();
  // Without a ring the method ends here, so the offer is not declined either.
  if (!ring) return;
  ring->setFillAmount(currentValue / kFull);
  // Asked again every frame once full; the controller ignores it once the failed panel shows.
  if (currentValue < kFull) return;
  if (GameManager* controller = gm.get()) controller->skipRewardVideo();
}

}  // namespace pelloran
