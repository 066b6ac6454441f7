#include "game/scenery/count_down_splash.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/scenery/seconds_counter.h"

namespace pelloran {

void CountDownSplash::reflect(TypeInfo& type) {
  Reflector<CountDownSplash>(type, "CountDownSplash").field("timeLeft", &CountDownSplash::timeLeft);
}

void CountDownSplash::start() {
  startRoutine(countDownEverySecond(timeLeft));
  engine().time().timeScale = 1.0f;
}

void CountDownSplash::update() {
  // The counter rests on 1 for a whole second; one request is enough, and a missing menu is
  // then logged once rather than every frame of that second.
  if (timeLeft != 1.0f || menuRequested) return;
  menuRequested = true;
  engine().loadScene(kNextScene);
}

}  // namespace pelloran
