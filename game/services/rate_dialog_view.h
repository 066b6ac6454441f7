#pragma once

#include "engine/core/object.h"
#include "game/text/catalogue_language.h"

namespace pelloran {

class GameObject;
class RatePrompt;

/// Draws the rating prompt over the game with its "rate now", "later" and "never" buttons, in
/// the player's language.
class RateDialogView {
 public:
  RateDialogView(GameObject& parent, RatePrompt& prompt, CatalogueLanguage language);
  void present();

 private:
  RatePrompt& prompt;
  Ref<GameObject> dialog;
};

}  // namespace pelloran
