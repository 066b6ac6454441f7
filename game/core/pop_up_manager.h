#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

/// The level's skip-level button and the watch-video and continue-video pop-ups.
class PopUpManager : public Component {
 public:
  /// Forgets the pop-ups of the last scene (tests only).
  static void resetStatics();

  /// The created skip-level button; empty until created.
  static inline Ref<GameObject> skipbtn;
  /// The created watch-video pop-up.
  static inline Ref<GameObject> watchVideoPup;
  /// The created continue-video pop-up.
  static inline Ref<GameObject> continueVideoPup;
};

}  // namespace pelloran
