#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

/// A background layer that follows the main camera's sideways movement divided by
/// `parallaxFactor`: 1 moves with the camera, larger factors move less and look farther away.
class ParallaxScroll : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void lateUpdate() override;

  float parallaxFactor = 2.0f;

 private:
  Vec3 previousCameraPosition{0.0f};
};

}  // namespace pelloran
