/*
 * Turns the movement of two touches into a change of the camera's orthographic size and keeps the
 * measurements on the component. The awake step finds the camera, readDefaultSize stores its size
 * as the lower limit, and pinch hands both to applyPinch. The limit must be read before the first
 * pinch, because until then it is 0.
 */
#include "game/scenery/pinch_zoom.h"

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace pelloran {

PinchStep applyPinch(const Input& input, Camera& camera, float zoomModifierSpeed, float lowest, float highest) {
  const Touch& first = input.touch(0);
  const Touch& second = input.touch(1);
  PinchStep s;
  s.firstTouchPrevPos = first.position - first.deltaPosition;
  s.secondTouchPrevPos = second.position - second.deltaPosition;
  s.touchesPrevPosDifference = glm::length(s.firstTouchPrevPos - s.secondTouchPrevPos);
  s.touchesCurPosDifference = glm::length(first.position - second.position);
  // Fingers sliding together have equal deltas and give zero. Deltas of (3, 0) and (-3, 0) at
  // speed 0.01 give 6 * 0.01 = 0.06.
  s.zoomModifier = glm::length(first.deltaPosition - second.deltaPosition) * zoomModifierSpeed;
  // Strict comparisons on both lines: an unchanged distance leaves the zoom alone, even if the
  // fingers turned about each other.
  if (s.touchesPrevPosDifference > s.touchesCurPosDifference) camera.orthographicSize += s.zoomModifier;
  if (s.touchesPrevPosDifference < s.touchesCurPosDifference) camera.orthographicSize -= s.zoomModifier;
  // Lower bound first: a scene zoom above the upper limit stays at the scene zoom.
  float& zoom = camera.orthographicSize;
  if (zoom < lowest)
    zoom = lowest;
  else if (zoom > highest)
    zoom = highest;
  return s;
}

void PinchZoomCamera::awake() {
  // A camera that is already set wins over the one on this object.
  if (!mainCamera) mainCamera = gameObject().getComponent<Camera>();
}

void PinchZoomCamera::readDefaultSize() {
  if (Camera* camera = mainCamera.get()) defaultSize = camera->orthographicSize;
}

void PinchZoomCamera::pinch(float highest) {
  Camera* camera = mainCamera.get();
  if (!camera) return;
  const PinchStep s = applyPinch(engine().input(), *camera, zoomModifierSpeed, defaultSize, highest);
  firstTouchPrevPos = s.firstTouchPrevPos;
  secondTouchPrevPos = s.secondTouchPrevPos;
  touchesPrevPosDifference = s.touchesPrevPosDifference;
  touchesCurPosDifference = s.touchesCurPosDifference;
  zoomModifier = s.zoomModifier;
}

}  // namespace pelloran
