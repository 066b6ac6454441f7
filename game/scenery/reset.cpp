#include "game/scenery/reset.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflector.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/scenery/pinch_zoom.h"

namespace pelloran {

namespace {
const char* birdStateText(BirdState state) { return state == BirdState::Thrown ? "Thrown" : "BeforeThrown"; }

/// The level's slingshot, switched on or not, for a camera whose scene did not name one.
SlingShot* findSlingShot(const Engine& engine) {
  SlingShot* found = nullptr;
  engine.forEachObject([&found](GameObject& o) {
    if (!found) found = o.getComponent<SlingShot>();
  });
  return found;
}
}  // namespace

void Reset::reflect(TypeInfo& type) {
  Reflector<Reset>(type, "Reset")
      .field("mainCamera", &Reset::mainCamera)
      .field("zoomModifierSpeed", &Reset::zoomModifierSpeed)
      .field("slingShot", &Reset::slingShot)
      .operation("DefaultZoom", &Reset::DefaultZoom);
}

void Reset::awake() {
  if (!mainCamera) mainCamera = gameObject().getComponent<Camera>();
}

void Reset::start() {
  if (!slingShot) slingShot = findSlingShot(engine());
  if (Camera* camera = mainCamera.get()) defaultSize = camera->orthographicSize;
  engine().log().line(std::string(birdStateText(birdState)) + "BirdState");
  invoke("DefaultZoom", 0.01f);
}

void Reset::DefaultZoom() {
  if (Camera* camera = mainCamera.get()) camera->orthographicSize += kOpeningWidening;
}

bool Reset::pinchAllowed() const {
  const SlingShot* sling = slingShot.get();
  return sling && sling->slingShootState == SlingshotState::Idle && GameManager::gameState == GameState::Playing &&
         engine().input().touchCount() == 2;
}

void Reset::fixedUpdate() {
  Camera* camera = mainCamera.get();
  if (!camera || !pinchAllowed()) return;
  const PinchStep s = applyPinch(engine().input(), *camera, zoomModifierSpeed, defaultSize, kMaxZoom);
  firstTouchPrevPos = s.firstTouchPrevPos;
  secondTouchPrevPos = s.secondTouchPrevPos;
  touchesPrevPosDifference = s.touchesPrevPosDifference;
  touchesCurPosDifference = s.touchesCurPosDifference;
  zoomModifier = s.zoomModifier;
}

}  // namespace pelloran
