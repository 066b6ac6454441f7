#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

class SlingShot;

/// Tracks a one-finger drag on the level while the slingshot waits, and works out a vertical
/// pan target from it. The target is not applied: the camera stays where it is.
class CameraMove : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The slingshot whose state gates the drag tracking.
  Ref<SlingShot> slingShot;

  /// The pan target of the last drag step (this object's position before any drag).
  Vec3 panTarget() const { return target; }

  void start() override;
  void update() override;

 private:
  float dragSpeed = 0.01f;
  float timeDragStarted = 0.0f;
  Vec3 previousPosition{0.0f};
  Vec3 target{0.0f};
};

}  // namespace pelloran
