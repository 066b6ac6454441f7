#pragma once

#include "game/scenery/pinch_zoom.h"

namespace pelloran {

struct TypeInfo;

/// Two-finger pinch zoom of the camera on this object, in any level state.
class ZoomInOut : public PinchZoomCamera {
 public:
  static void reflect(TypeInfo& type);

  /// The upper zoom limit.
  static constexpr float kMaxZoom = 10.5f;

  void start() override;
  void fixedUpdate() override;
};

}  // namespace pelloran
