#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// A skip-level control that opens its own copy of the skip-level pop-up.
class SkipLvlClick : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The pop-up to copy; nothing in the game sets it, so the control shows nothing until then.
  static inline Ref<GameObject> skipLevelPopUp;

  /// Puts a copy of `skipLevelPopUp` under this object at scale 1.
  void showWatchVideoPopUp();
};

}  // namespace pelloran
