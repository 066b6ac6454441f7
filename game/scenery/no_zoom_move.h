#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace pelloran {

/// Keeps its object at the same place on the screen whenever the main camera's zoom changes.
class NoZoomMove : public Component {
 public:
  static void reflect(TypeInfo& type);

  void start() override;
  void update() override;

 private:
  Ref<Camera> mainCamera;
  float orthoOrg = 0.0f;
  float orthoCurr = 0.0f;
  Vec3 posOrg{0.0f};
  // Declared by the design and read by nothing.
  [[maybe_unused]] Vec3 diffAdd{0.0f};
};

}  // namespace pelloran
