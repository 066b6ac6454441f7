#include "game/core/game_play_controller_tut.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/level_buildup.h"
#include "game/core/level_navigation.h"
#include "game/core/levels.h"
#include "game/menus/click_sound.h"

namespace pelloran {

void GamePlayControllerTut::reflect(TypeInfo& type) {
  Reflector<GamePlayControllerTut>(type, "GamePlayControllerTut")
      .field("pauseBtn", &GamePlayControllerTut::pauseBtn)
      .field("replayBtn", &GamePlayControllerTut::replayBtn)
      .field("doneBtn", &GamePlayControllerTut::doneBtn)
      .field("rewardBG", &GamePlayControllerTut::rewardBG)
      .field("TutorialPanel", &GamePlayControllerTut::TutorialPanel)
      .operation("doneSelected", &GamePlayControllerTut::doneSelected)
      .operation("GoBack", &GamePlayControllerTut::GoBack);
}

void GamePlayControllerTut::awake() {
  // A replay skips the tutorial; the level controller then shows the buttons itself.
  if (Global::tutorialDisplaye) return;
  setShown(pauseBtn, false);
  setShown(replayBtn, false);
}

void GamePlayControllerTut::start() { gm = engine().findObjectOfType<GameManager>(); }

void GamePlayControllerTut::doneSelected() {
  playClick(engine());
  setShown(pauseBtn, true);
  setShown(replayBtn, true);
  setShown(TutorialPanel, false);
  setShown(doneBtn, false);
  setShown(rewardBG, false);
  // Seen once, the tutorial stays away for this visit of the level (the level selection
  // clears the flag again).
  Global::tutorialDisplaye = true;
  if (GameManager* controller = gm.get()) controller->AnimateBirdToSlingshot();
  if (LevelBuildup* buildup = LevelBuildup::Instance.get()) buildup->startBuildIt();
}

void GamePlayControllerTut::GoBack() {
  GameScript::sceneName = kLevelSelectScene;
  GameScript::isGameOver = true;
  // The game-over step alone changes no scene: asked as a replay, the level selection loads.
  GameScript::isReplay = true;
}

}  // namespace pelloran
