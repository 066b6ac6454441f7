#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

/// An orthographic camera looking down -z at the play plane. The scene's main camera is the
/// first enabled camera on an object tagged "MainCamera".
class Camera : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Half the visible height, world units.
  float orthographicSize = 5.0f;
  Color background{0.53f, 0.78f, 0.92f, 1.0f};

  /// The scene's main camera, or nullptr.
  static Camera* main(const Engine& engine);

  /// Screen size in pixels (the renderer's output).
  Vec2 screenSize() const;
  /// Visible width / height.
  float aspect() const;
  /// Screen pixels (origin bottom-left) to a world point at depth z = 0 (z of the result: 0).
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// World point to screen pixels; z of the result is the depth in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// World point to viewport (0…1 across the view); z is the depth.
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
};

}  // namespace pelloran
