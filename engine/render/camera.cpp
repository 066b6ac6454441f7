/*
 * Finds the scene's main camera and converts points between world, viewport and screen pixels. The
 * viewport, 0 to 1 across the view, is the middle step: screen conversions in both directions go
 * through it. All sizes come from the renderer's output and orthographicSize at the time of the
 * call, so results are not kept across a resize or zoom.
 */
#include "engine/render/camera.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace pelloran {

void Camera::reflect(TypeInfo& type) {
  Reflector<Camera>(type, "Camera")
      .field("orthographicSize", &Camera::orthographicSize)
      .field("background", &Camera::background);
}

Camera* Camera::main(const Engine& engine) {
  // Many components ask every frame: remember the answer while it stays true.
  Ref<Camera>& cached = const_cast<Engine&>(engine).renderer().mainCameraCache();
  // Tested again on each call, since the remembered camera may have been disabled or retagged; a
  // failed test clears it and scans the tagged objects.
  if (Camera* c = cached.get(); c && c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
  cached = nullptr;
  for (GameObject* o : engine.findObjectsWithTag("MainCamera"))
    for (Camera* c : o->getComponents<Camera>())
      if (c->enabled()) {
        cached = c;
        return c;
      }
  return nullptr;
}

Vec2 Camera::screenSize() const { return engine().renderer().screenSize(); }

float Camera::aspect() const {
  const Vec2 size = screenSize();
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 eye = transform().worldPosition();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * aspect();
  // With orthographicSize 5 and a 1280 × 720 output, halfHeight is 5, so a point 5 above the eye
  // gives y = 0.5 + 5 / 10 = 1, the top edge.
  return Vec3(0.5f + (world.x - eye.x) / (2.0f * halfWidth), 0.5f + (world.y - eye.y) / (2.0f * halfHeight),
              world.z - eye.z);
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  const Vec3 eye = transform().worldPosition();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * aspect();
  return Vec3(eye.x + (viewport.x - 0.5f) * 2.0f * halfWidth, eye.y + (viewport.y - 0.5f) * 2.0f * halfHeight,
              eye.z + viewport.z);
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
  const Vec2 size = screenSize();
  return Vec3(screen.x / size.x, screen.y / size.y, screen.z);
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
  const Vec2 size = screenSize();
  return Vec3(viewport.x * size.x, viewport.y * size.y, viewport.z);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  Vec3 world = viewportToWorldPoint(screenToViewportPoint(screen));
  // Puts the point on the play plane, so the z passed in has no effect on the result.
  world.z = 0.0f;
  return world;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

}  // namespace pelloran
