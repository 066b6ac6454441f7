#pragma once

#include "engine/core/component.h"

namespace pelloran {

/// Shows the main menu's quit confirmation on the frame after it was asked for (by the quit
/// button or the back key), hiding the menu's own controls.
class AdScriptExit : public Component {
 public:
  static void reflect(TypeInfo& type);

  bool hasShownAdOneTime = false;
  static inline bool rewardLoaded = false;

  void start() override;
  void update() override;
};

}  // namespace pelloran
