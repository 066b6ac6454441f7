#include "game/core/left_handed_layout.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_rect.h"
#include "game/core/comfort_settings.h"

namespace pelloran {

namespace {

// Mirrors a rectangle about the vertical middle of its parent.
void mirror(UIRect& rect) {
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - minX;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

}  // namespace

void LeftHandedLayout::reflect(TypeInfo& type) {
  Reflector<LeftHandedLayout>(type, "LeftHandedLayout").field("buttons", &LeftHandedLayout::buttons);
}

void LeftHandedLayout::start() { setMirrored(ComfortSettings::of(engine()).leftHanded); }

void LeftHandedLayout::setMirrored(bool on) {
  if (on == isMirrored) return;
  for (const Ref<UIRect>& button : buttons)
    if (UIRect* rect = button.get()) mirror(*rect);
  isMirrored = on;
}

void LeftHandedLayout::applyIn(const Engine& engine, bool on) {
  for (LeftHandedLayout* layout : engine.findObjectsOfType<LeftHandedLayout>()) layout->setMirrored(on);
}

}  // namespace pelloran
