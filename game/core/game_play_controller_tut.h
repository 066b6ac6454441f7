#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class GameManager;

/// Level 1's tutorial overlay: it holds the level back until the player presses its done button.
class GamePlayControllerTut : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The in-level buttons, hidden while the tutorial shows.
  Ref<GameObject> pauseBtn;
  Ref<GameObject> replayBtn;
  Ref<GameObject> doneBtn;
  Ref<GameObject> rewardBG;
  Ref<GameObject> TutorialPanel;
  /// The level controller, found when the tutorial starts.
  Ref<GameManager> gm;

  /// The tutorial is done: the first ball comes and the structure builds up.
  void doneSelected();
  /// Leaves the tutorial for the level selection, loaded by the ad orchestration.
  void GoBack();

  void awake() override;
  void start() override;
};

}  // namespace pelloran
