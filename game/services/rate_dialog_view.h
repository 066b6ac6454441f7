#pragma once

#include "engine/core/object.h"

namespace pelloran {

class GameObject;
class RatePrompt;

/// Draws the rating prompt over the game with its "rate now", "later" and "never" buttons.
class RateDialogView {
 public:
  RateDialogView(GameObject& parent, RatePrompt& prompt);
  void present();

 private:
  RatePrompt& prompt;
  Ref<GameObject> dialog;
};

}  // namespace pelloran
