/*
 * Checks the three bottle references each frame and activates the hint once none of them is set.
 */
#include "game/scenery/hint_active.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"

namespace pelloran {

void HintActive::reflect(TypeInfo& type) {
  Reflector<HintActive>(type, "HintActive")
      .field("hintLine", &HintActive::hintLine)
      .field("bottle1", &HintActive::bottle1)
      .field("bottle2", &HintActive::bottle2)
      .field("bottle3", &HintActive::bottle3)
      .field("firstTime", &HintActive::firstTime);
}

void HintActive::update() {
  if (!firstTime || bottle1 || bottle2 || bottle3) return;
  GameObject* hint = hintLine.get();
  // Leaving before `firstTime` is cleared keeps the hint pending, so a `hintLine` assigned later
  // is still shown.
  if (!hint) return;
  hint->setActive(true);
  firstTime = false;
}

}  // namespace pelloran
