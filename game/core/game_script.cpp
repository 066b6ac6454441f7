#include "game/core/game_script.h"

#include "engine/core/reflector.h"
#include "game/core/level_navigation.h"

namespace pelloran {

void GameScript::reflect(TypeInfo& type) {
  Reflector<GameScript>(type, "GameScript").operation("GameOver", &GameScript::GameOver);
}

void GameScript::GameOver() {
  isGameOver = true;
  isReplay = true;
}

void GameScript::start() {
  isGameOver = false;
  isReplay = false;
  askAds("resetData");
}

}  // namespace pelloran
