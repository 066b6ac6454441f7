/*
 * GameOver raises both hand-over flags, and start lowers them so that a new scene does not act on
 * the old request; sceneName keeps its value.
 */
#include "game/core/game_script.h"

#include "engine/core/reflector.h"
#include "game/services/ad_script.h"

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
  if (AdScript* ads = AdScript::instance.get()) ads->resetData();
}

}  // namespace pelloran
