#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class LineRenderer;

/// The moving top of a pond: keeps its line's points on two travelling waves, in the pond's own
/// units, on the game clock. Drawing only: the pond's trigger stays as it is.
class WaterSurface : public Component {
 public:
  static void reflect(TypeInfo& type);

  Ref<LineRenderer> line;
  /// From the pond's centre to either end of the surface, and the surface's height, local units.
  float halfWidth = 3.0f;
  float level = 0.35f;
  float amplitude = 0.04f;
  float wavelength = 1.2f;
  /// Radians a second.
  float speed = 2.0f;

  void update() override;

  static constexpr int kPoints = 33;
};

}  // namespace pelloran
