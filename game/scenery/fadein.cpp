#include "game/scenery/fadein.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/ui/ui_image.h"

namespace pelloran {

void Fadein::reflect(TypeInfo& type) { Reflector<Fadein>(type, "Fadein"); }

void Fadein::start() {
  rend = gameObject().getComponent<UIImage>();
  UIImage* image = rend.get();
  if (!image) return;
  image->color.a = 0.0f;
  // One run per scene start: a run started every frame would overlap the others, and the
  // youngest would hold the image near transparent for as long as the scene lasts.
  startRoutine(fadeRun());
}

Routine Fadein::fadeRun() {
  // The sum is kept in single precision on purpose: the twentieth step lands just above 1 and
  // is not written, so a run ends on about 0.95.
  for (float alpha = kAlphaStep; alpha <= 1.0f; alpha += kAlphaStep) {
    UIImage* image = rend.get();
    if (!image) co_return;
    image->color.a = alpha;
    co_await waitSeconds(kStepSeconds);
  }
}

}  // namespace pelloran
