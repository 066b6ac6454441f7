#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace pelloran {

/// Carries up to four objects (bottles on a belt) to the marker `targetPosObj`, releasing them
/// 2, 10, 18 and 24 s of game time after the scene starts; each stops on the marker. Objects that
/// were destroyed on the way are skipped.
class moveToRight : public Component {
 public:
  static void reflect(TypeInfo& type);
  void start() override;
  void update() override;

  Vec3 posB{0.0f};
  Vec3 nextPosition{0.0f};
  /// Game clock when the scene started.
  float time = 0.0f;

 private:
  float speed = 1.0f;
  Ref<GameObject> bottle1;
  Ref<GameObject> bottle2;
  Ref<GameObject> bottle3;
  Ref<GameObject> bottle4;
  Ref<GameObject> targetPosObj;
};

}  // namespace pelloran
