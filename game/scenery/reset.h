#pragma once

#include "engine/core/object.h"
#include "game/scenery/pinch_zoom.h"

namespace pelloran {

class SlingShot;
struct TypeInfo;

/// The level's pinch zoom: opens a little wider than the scene's zoom and lets two fingers
/// change it while the slingshot waits for a pull.
class Reset : public PinchZoomCamera {
 public:
  static void reflect(TypeInfo& type);

  /// The slingshot whose state gates the zoom.
  Ref<SlingShot> slingShot;

  /// The upper zoom limit.
  static constexpr float kMaxZoom = 10.0f;
  /// How much wider than the scene's zoom the level opens.
  static constexpr float kOpeningWidening = 0.8f;

  /// Widens the zoom once; called by itself shortly after the scene starts.
  void DefaultZoom();
  /// The camera's size as the level opens: widened, even before the widening has happened.
  float openingSize() const;

  void start() override;
  void fixedUpdate() override;

 private:
  bool pinchAllowed() const;

  bool widened = false;
};

}  // namespace pelloran
