#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/scenery/simple_touch_pad.h"

namespace pelloran {

/// An orbit camera: a touch pad turns it in steps about the vertical axis through a target.
class AdCamera : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Source of the turn direction.
  Ref<SimpleTouchPad> touchPad;
  /// Not used.
  float rotationSpeed = 10.0f;
  /// Multiplies the pad's vertical direction.
  float speed = 10.0f;
  /// The object orbited.
  Ref<GameObject> target;

  /// Degrees turned per physics step while the pad value changes.
  static constexpr float kStepDegrees = 5.0f;

  void start() override;
  void fixedUpdate() override;

 private:
  float currentTranslation = 0.0f;
  Vec3 point{0.0f};

  void rotateAroundPoint(float degrees);
};

}  // namespace pelloran
