#include "game/core/go_to_main_menu.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/global.h"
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
  engine().loadScene(kMainMenuScene);
}

}  // namespace pelloran
