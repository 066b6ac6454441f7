#include "game/scenery/no_zoom_move.h"

#include "engine/core/reflector.h"
#include "engine/core/transform.h"

namespace pelloran {

void NoZoomMove::reflect(TypeInfo& type) { Reflector<NoZoomMove>(type, "NoZoomMove"); }

void NoZoomMove::start() {
  Camera* camera = Camera::main(engine());
  if (!camera) return;
  mainCamera = camera;
  orthoOrg = orthoCurr = camera->orthographicSize;
  posOrg = camera->worldToViewportPoint(transform().worldPosition());
}

void NoZoomMove::update() {
  Camera* camera = mainCamera.get();
  if (!camera || camera->orthographicSize == orthoCurr) return;
  // Only a zoom change re-places the object: a camera that merely moves leaves it behind.
  orthoCurr = camera->orthographicSize;
  transform().setWorldPosition(camera->viewportToWorldPoint(posOrg));
}

}  // namespace pelloran
