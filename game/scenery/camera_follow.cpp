#include "game/scenery/camera_follow.h"

#include <algorithm>

#include "engine/core/reflector.h"
#include "engine/core/transform.h"

namespace pelloran {

void CameraFollow::reflect(TypeInfo& type) {
  // startingPosition, isFollowing and birdToFollow belong to the level controller at run time.
  Reflector<CameraFollow>(type, "CameraFollow");
}

void CameraFollow::awake() {
  startingPosition = transform().worldPosition();
  // The stored start keeps the scene's x, so the first return glide moves the camera back to it.
  placeAtX(1.0f);
}

void CameraFollow::update() {
  if (!isFollowing) return;
  GameObject* bird = birdToFollow.get();
  if (!bird) {
    isFollowing = false;
    return;
  }
  placeAtX(bird->transform().worldPosition().x);
}

void CameraFollow::placeAtX(float x) {
  transform().setWorldPosition(Vec3(std::clamp(x, minCameraX, maxCameraX), startingPosition.y, startingPosition.z));
}

}  // namespace pelloran
