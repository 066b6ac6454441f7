#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

class Rigidbody2D;

/// Keeps a jointed swing swinging: starts it at `velocityThreshold` (degrees per second) and,
/// while it passes the middle band between `leftPushRange` and `rightPushRange` (the z part of
/// its rotation quaternion) slower than the threshold, pushes it back up to the threshold in the
/// direction it already moves. Outside the band gravity and its joints act alone.
class swingscript : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;

  float leftPushRange = -0.3f;
  float rightPushRange = 0.3f;
  float velocityThreshold = 60.0f;

 private:
  Ref<Rigidbody2D> body2d;
};

}  // namespace pelloran
