/*
 * Runs the shared pinch step on physics ticks, with the zoom found at start as its lower limit.
 */
#include "game/scenery/zoom_in_out.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/scenery/pinch_zoom.h"

namespace pelloran {

void ZoomInOut::reflect(TypeInfo& type) {
  Reflector<ZoomInOut> r(type, "ZoomInOut");
  reflectShared(r);
}

void ZoomInOut::start() {
  readDefaultSize();
}

void ZoomInOut::fixedUpdate() {
  // The pinch step reads touches 0 and 1, so both must exist.
  if (birdState == BirdState::Thrown || engine().input().touchCount() != 2) return;
  pinch(kMaxZoom);
}

}  // namespace pelloran
