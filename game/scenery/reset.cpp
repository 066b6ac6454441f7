/*
 * Widens the camera's zoom once shortly after the start, then applies pinch steps on the fixed
 * update while pinchAllowed() agrees. The `widened` flag links the delayed widening to
 * openingSize(), which others may ask for before or after it.
 */
#include "game/scenery/reset.h"

#include <string>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/scenery/pinch_zoom.h"

namespace pelloran {

namespace {
const char* birdStateText(BirdState state) { return state == BirdState::Thrown ? "Thrown" : "BeforeThrown"; }
}  // namespace

void Reset::reflect(TypeInfo& type) {
  Reflector<Reset> r(type, "Reset");
  reflectShared(r)
      .field("slingShot", &Reset::slingShot)
      .operation("DefaultZoom", &Reset::DefaultZoom);
}

void Reset::start() {
  if (!slingShot) slingShot = SlingShot::inScene(engine());
  // Must run before the widening: a scene zoom of 5 opens at 5.8, yet 5 stays the lower limit.
  readDefaultSize();
  engine().log().info(std::string(birdStateText(birdState)) + "BirdState");
  invoke("DefaultZoom", 0.01f);
}

void Reset::DefaultZoom() {
  Camera* camera = mainCamera.get();
  if (!camera) return;
  camera->orthographicSize += kOpeningWidening;
  widened = true;
}

float Reset::openingSize() const {
  const Camera* camera = mainCamera.get();
  if (!camera) return 0.0f;
  // Adds the widening only while it is still due, so 5 before and 5.8 after both give 5.8.
  return camera->orthographicSize + (widened ? 0.0f : kOpeningWidening);
}

bool Reset::pinchAllowed() const {
  const SlingShot* sling = slingShot.get();
  return sling && sling->slingShootState == SlingshotState::Idle && GameManager::gameState == GameState::Playing &&
         engine().input().touchCount() == 2;
}

void Reset::fixedUpdate() {
  if (pinchAllowed()) pinch(kMaxZoom);
}

}  // namespace pelloran
