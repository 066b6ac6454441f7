#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// Keeps the main camera's x on the thrown ball, within fixed bounds.
class CameraFollow : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The camera's position as placed in the scene; the level controller returns the camera here.
  Vec3 startingPosition;
  /// The camera follows `birdToFollow` while true.
  bool isFollowing = false;
  /// The ball being followed.
  Ref<GameObject> birdToFollow;

  void awake() override;
  void update() override;

 private:
  float minCameraX = 0.0f;
  float maxCameraX = 12.0f;

  void placeAtX(float x);
};

}  // namespace pelloran
