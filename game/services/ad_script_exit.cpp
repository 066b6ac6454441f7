#include "game/services/ad_script_exit.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "game/menus/main_menu_controller.h"

namespace pelloran {

void AdScriptExit::reflect(TypeInfo& type) { Reflector<AdScriptExit>(type, "AdScriptExit"); }

void AdScriptExit::start() {
  rewardLoaded = false;
  hasShownAdOneTime = false;
}

void AdScriptExit::update() {
  if (!MainMenuController::isExitClicked) return;
  MainMenuController::isExitClicked = false;
  hasShownAdOneTime = true;
  // A missing panel is no reason to stop: the other one still changes.
  if (GameObject* controls = MainMenuController::UIComponents2.get()) controls->setActive(false);
  if (GameObject* panel = MainMenuController::ExitPanel2.get()) panel->setActive(true);
}

}  // namespace pelloran
