#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/game_states.h"

namespace pelloran {

class SlingShot;

/// The level's pinch zoom: opens a little wider than the scene's zoom and lets two fingers
/// change it while the slingshot waits for a pull.
class Reset : public Component {
 public:
  static void reflect(TypeInfo& type);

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
  /// The slingshot whose state gates the zoom.
  Ref<SlingShot> slingShot;

  /// The upper zoom limit.
  static constexpr float kMaxZoom = 10.0f;
  /// How much wider than the scene's zoom the level opens.
  static constexpr float kOpeningWidening = 0.8f;

  /// Widens the zoom once; called by itself shortly after the scene starts.
  void DefaultZoom();

  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  float zoomModifierSpeed = 0.01f;

  bool pinchAllowed() const;
};

}  // namespace pelloran
