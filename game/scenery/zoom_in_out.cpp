#include "game/scenery/zoom_in_out.h"

#include "engine/core/engine.h"
#include "engine/core/reflector.h"
#include "game/scenery/pinch_zoom.h"

namespace pelloran {

void ZoomInOut::reflect(TypeInfo& type) {
  Reflector<ZoomInOut>(type, "ZoomInOut")
      .field("mainCamera", &ZoomInOut::mainCamera)
      .field("zoomModifierSpeed", &ZoomInOut::zoomModifierSpeed);
}

void ZoomInOut::awake() {
  if (!mainCamera) mainCamera = gameObject().getComponent<Camera>();
}

void ZoomInOut::start() {
  if (Camera* camera = mainCamera.get()) defaultSize = camera->orthographicSize;
}

void ZoomInOut::fixedUpdate() {
  Camera* camera = mainCamera.get();
  if (!camera || birdState == BirdState::Thrown || engine().input().touchCount() != 2) return;
  const PinchStep s = applyPinch(engine().input(), *camera, zoomModifierSpeed, defaultSize, kMaxZoom);
  firstTouchPrevPos = s.firstTouchPrevPos;
  secondTouchPrevPos = s.secondTouchPrevPos;
  touchesPrevPosDifference = s.touchesPrevPosDifference;
  touchesCurPosDifference = s.touchesCurPosDifference;
  zoomModifier = s.zoomModifier;
}

}  // namespace pelloran
