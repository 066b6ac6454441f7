#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/game_states.h"

namespace pelloran {

class Camera;
class Input;
template <class T>
class Reflector;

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

/// The field layout `Reset` and `ZoomInOut` share, and their common pinch step.
class PinchZoomCamera : public Component {
 public:
  /// The camera whose zoom is changed (this object's camera when not set).
  Ref<Camera> mainCamera;
  /// Distance between the two touches one frame earlier / now, pixels.
  float touchesPrevPosDifference = 0.0f;
  float touchesCurPosDifference = 0.0f;
  /// Zoom change of the last step, world units.
  float zoomModifier = 0.0f;
  /// The scene's zoom, read when the scene starts; the lower zoom limit.
  float defaultSize = 0.0f;
  /// Never set by code: stays BeforeThrown.
  BirdState birdState = BirdState::BeforeThrown;
  /// The touches' positions one frame earlier.
  Vec2 firstTouchPrevPos{0.0f};
  Vec2 secondTouchPrevPos{0.0f};
  /// Not used.
  Ref<GameObject> birdToThrow;
  /// Not used.
  Ref<GameObject> birdWaitPosition;

  void awake() override;

 protected:
  /// Remembers the scene's zoom as the lower limit.
  void readDefaultSize();
  /// One pinch step of the camera up to `highest`, kept in the fields above.
  void pinch(float highest);

  float zoomModifierSpeed = 0.01f;

  /// Declares the shared saved fields on a derived component's reflector.
  template <class T>
  static Reflector<T>& reflectShared(Reflector<T>& r) {
    return r.field("mainCamera", static_cast<Ref<Camera> T::*>(&PinchZoomCamera::mainCamera))
        .field("zoomModifierSpeed", static_cast<float T::*>(&PinchZoomCamera::zoomModifierSpeed));
  }
};

}  // namespace pelloran
