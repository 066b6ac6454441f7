/*
 * Shifts a layer sideways by a fraction of the main camera's movement since the last frame, using
 * a remembered camera position.
 */
#include "game/scenery/parallax_scroll.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace pelloran {

namespace {
Vec3 mainCameraPosition(const Engine& engine, Vec3 otherwise) {
  // Without a camera the caller's own value comes back, so the movement works out as zero and the
  // layer stays put.
  const Camera* camera = Camera::main(engine);
  return camera ? camera->transform().worldPosition() : otherwise;
}
}  // namespace

void ParallaxScroll::reflect(TypeInfo& type) {
  Reflector<ParallaxScroll>(type, "ParallaxScroll").field("parallaxFactor", &ParallaxScroll::parallaxFactor);
}

// Without this, the first frame would count the camera's whole offset from zero as movement.
void ParallaxScroll::start() { previousCameraPosition = mainCameraPosition(engine(), previousCameraPosition); }

// After every frame call, so the layer follows the camera's move of the same frame.
void ParallaxScroll::lateUpdate() {
  if (parallaxFactor == 0.0f) return;
  const Vec3 camera = mainCameraPosition(engine(), previousCameraPosition);
  Vec3 p = transform().localPosition();
  // A camera move of 3 with factor 2 shifts the layer by 1.5.
  p.x += (camera.x - previousCameraPosition.x) / parallaxFactor;
  transform().setLocalPosition(p);
  previousCameraPosition = camera;
}

}  // namespace pelloran
