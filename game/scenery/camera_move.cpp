/*
 * Turns a held pointer drag into a clamped pan target while the slingshot is idle and the game is
 * being played. A press records the time and pointer and zeroes the speed; later held frames scale
 * the pointer's travel by that speed.
 */
#include "game/scenery/camera_move.h"

#include <algorithm>

#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"

namespace pelloran {

namespace {
// Both x bounds are 0, so the clamp pins the target's x to 0 and a drag can change y alone.
constexpr float kMinPanX = 0.0f;
constexpr float kMaxPanX = 0.0f;
constexpr float kMinPanY = 0.0f;
constexpr float kMaxPanY = 2.7f;
constexpr float kDragDelay = 0.005f;
constexpr float kDragSpeedLimit = 0.1f;
constexpr float kDragSpeedGrowth = 0.002f;

}  // namespace

void CameraMove::reflect(TypeInfo& type) {
  Reflector<CameraMove>(type, "CameraMove").field("slingShot", &CameraMove::slingShot);
}

void CameraMove::start() {
  if (!slingShot) slingShot = SlingShot::inScene(engine());
  target = transform().worldPosition();
}

void CameraMove::update() {
  const SlingShot* sling = slingShot.get();
  if (!sling || sling->slingShootState != SlingshotState::Idle || GameManager::gameState != GameState::Playing)
    return;
  const Input& input = engine().input();
  const Vec3 pointer(input.pointerPosition(), 0.0f);
  const float now = engine().time().time;
  if (input.pointerDown()) {
    timeDragStarted = now;
    dragSpeed = 0.0f;
    previousPosition = pointer;
    return;
  }
  if (!input.pointerHeld() || now - timeDragStarted <= kDragDelay) return;
  const Vec3 camera = transform().worldPosition();
  // Previous minus current moves the target against the pointer: y falling from 300 to 250 at
  // speed 0.01 adds 0.5.
  target = Vec3(std::clamp(camera.x + (previousPosition.x - pointer.x) * dragSpeed, kMinPanX, kMaxPanX),
                std::clamp(camera.y + (previousPosition.y - pointer.y) * dragSpeed, kMinPanY, kMaxPanY), camera.z);
  previousPosition = pointer;
  // Raised after use, so the first step of a drag has speed 0. Growth is per frame, not per
  // second.
  if (dragSpeed < kDragSpeedLimit) dragSpeed += kDragSpeedGrowth;
}

}  // namespace pelloran
