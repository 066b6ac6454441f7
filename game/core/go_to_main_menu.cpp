#include "game/core/go_to_main_menu.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/global.h"
#include "game/core/level_navigation.h"
#include "game/core/levels.h"

namespace pelloran {

void GoToMainMenu::reflect(TypeInfo& type) {
  Reflector<GoToMainMenu>(type, "GoToMainMenu").operation("GoToMenu", &GoToMainMenu::GoToMenu);
}

void GoToMainMenu::GoToMenu() {
  Global::currentLevel = 1;
  Global::fromLevelSelection = true;
  // The button sits on the pause panel: a menu left with the clock stopped would stand still.
  engine().time().timeScale = 1.0f;
  // The pause panel's banner would stay up over the menu's bottom buttons; every other way out
  // of a level takes it down too.
  hideBanner();
  engine().loadScene(kMainMenuScene);
}

}  // namespace pelloran
