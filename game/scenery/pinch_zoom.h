#pragma once

#include "engine/core/math.h"

namespace pelloran {

class Camera;
class Input;

/// What one pinch step measured, kept on the zoom components for inspection.
struct PinchStep {
  Vec2 firstTouchPrevPos{0.0f};
  Vec2 secondTouchPrevPos{0.0f};
  float touchesPrevPosDifference = 0.0f;
  float touchesCurPosDifference = 0.0f;
  float zoomModifier = 0.0f;
};

/// One pinch step from the first two touches: fingers closing widen the camera's zoom, opening
/// narrows it, then the zoom is clamped to [lowest, highest]. Call only with exactly two touches.
PinchStep applyPinch(const Input& input, Camera& camera, float zoomModifierSpeed, float lowest, float highest);

}  // namespace pelloran
