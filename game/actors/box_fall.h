#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// Releases seven hanging boxes one after another on a fixed timetable from the scene's start.
class boxFall : public Component {
 public:
  static void reflect(TypeInfo& type);

  void start() override;
  void update() override;

 private:
  /// The boxes in release order; each hangs (gravity scale 0) until its time.
  Ref<GameObject> box1;
  Ref<GameObject> box2;
  Ref<GameObject> box3;
  Ref<GameObject> box4;
  Ref<GameObject> box5;
  Ref<GameObject> box6;
  Ref<GameObject> box7;
  /// Game clock when the scene started.
  float time = 0.0f;
};

}  // namespace pelloran
