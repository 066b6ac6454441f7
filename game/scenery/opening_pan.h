#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace pelloran {

struct TypeInfo;
class Camera;
class CameraFollow;

/// Shows the player a structure that reaches past the opening view before the first ball
/// comes: once the structure has built up, the camera glides out until its far end is in view
/// and rests there; the level controller holds the ball back until then, and its usual glide to
/// the start position brings the camera back. A structure that fits needs no pan.
class OpeningPan : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The camera that pans.
  Ref<CameraFollow> cameraFollow;
  /// Room the pan leaves beyond the structure's far end, world units.
  float margin = 0.6f;
  /// Glide speed out, world units a second (the glide back is the level controller's).
  float speed = 10.0f;
  /// Seconds the view rests on the structure.
  float holdSeconds = 0.8f;

  /// The first ball waits: a pan is due or under way.
  bool holdsTheBall();
  /// Camera x the pan goes to; none when the structure fits the opening view.
  std::optional<float> farX();

  void update() override;

 private:
  Routine Pan(float x);
  /// The structure's right edge, world units; none without a structure.
  std::optional<float> structureRight() const;

  std::optional<std::optional<float>> decided;
  bool started = false;
  bool finished = false;
};

}  // namespace pelloran
