/*
 * Copies a shared pop-up template under the control when the reflected operation runs.
 */
#include "game/core/skip_lvl_click.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

void SkipLvlClick::reflect(TypeInfo& type) {
  Reflector<SkipLvlClick>(type, "SkipLvlClick").operation("showWatchVideoPopUp", &SkipLvlClick::showWatchVideoPopUp);
}

void SkipLvlClick::showWatchVideoPopUp() {
  const GameObject* original = skipLevelPopUp.get();
  if (!original) return;
  GameObject& copy = engine().instantiate(*original, &gameObject());
  // Overrides whatever local scale the copy came with; the parent's scale still applies.
  copy.transform().setLocalScale(Vec3(1.0f));
}

}  // namespace pelloran
