#include "game/scenery/camera_follow.h"

#include <algorithm>

#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "game/actors/shatter_glint.h"
#include "game/core/global.h"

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
  // Once the level is won, a bottle that has just shattered keeps the camera where it is until
  // the shot ends and the camera glides home: a ball rolling back would drag the payoff to the
  // frame's edge. Earlier shots follow the ball as always, so the camera's way back, and the
  // next ball's arrival, keep their timing.
  if (Global::count >= Global::target && ShatterGlint::shatteredWithin(engine(), ShatterGlint::kPlaySeconds)) {
    isFollowing = false;
    return;
  }
  placeAtX(bird->transform().worldPosition().x);
}

void CameraFollow::placeAtX(float x) {
  transform().setWorldPosition(Vec3(std::clamp(x, minCameraX, maxCameraX), startingPosition.y, startingPosition.z));
}

}  // namespace pelloran
