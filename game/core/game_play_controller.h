#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// The in-level button bar: pause and resume, the sound toggle, replay, and the way back to
/// the level selection.
class GamePlayController : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Pauses counted over the whole process; every third asks for an interstitial.
  static inline int count = 0;

  Ref<GameObject> gamePausePanel;
  Ref<GameObject> pauseBtn;
  Ref<GameObject> replayBtn;
  /// The sound toggle's two icons: `sound` shows while sound is on, `mute` while it is off.
  Ref<GameObject> sound;
  Ref<GameObject> mute;

  /// Stops the game clock and opens the pause panel.
  void pause();
  /// Closes the pause panel and lets the game clock run again.
  void resume();
  /// Turns sound and music on.
  void Sound();
  /// Turns sound and music off.
  void Mute();
  /// Replays the level through the ad orchestration.
  void Load();
  /// Back to the level selection; the tries at this level start again.
  void GoBack();
  /// Back to the level selection, keeping the tries and the skip offer.
  void GoToMain();

  void awake() override;
  void start() override;
  /// The icons follow the stored setting, which the mute key changes too.
  void update() override;

 private:
  void showSoundIcons(bool on);
  void showPlayButtons(bool shown);
  void leaveToLevelSelection();
};

}  // namespace pelloran
