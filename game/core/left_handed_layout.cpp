/*
 * Mirrors the listed buttons when the scene starts with the left-handed setting on, or whenever
 * applyIn passes on a change.
 */
#include "game/core/left_handed_layout.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_rect.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

void LeftHandedLayout::reflect(TypeInfo& type) {
  Reflector<LeftHandedLayout>(type, "LeftHandedLayout").field("buttons", &LeftHandedLayout::buttons);
}

void LeftHandedLayout::start() { setMirrored(ComfortSettings::of(engine()).leftHanded); }

void LeftHandedLayout::setMirrored(bool on) {
  // The same mirroring call serves both directions, so a repeated request must stop here or it
  // would flip the buttons back.
  if (on == isMirrored) return;
  for (const Ref<UIRect>& button : buttons)
    if (UIRect* rect = button.get()) rect->mirrorHorizontally();
  isMirrored = on;
}

void LeftHandedLayout::applyIn(const Engine& engine, bool on) {
  for (LeftHandedLayout* layout : engine.findObjectsOfType<LeftHandedLayout>()) layout->setMirrored(on);
}

}  // namespace pelloran
