#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace pelloran {

class UILabel;
class WebRequest;

/// Runs the main menu: asks for the remote configuration once per process, fills the labels in
/// the player's language, shows the worlds' star totals and which worlds are open, and keeps the
/// sound buttons, the world selection, the locked-world pop-ups, the rate prompt and the quit
/// confirmation.
class MainMenuController : public Component {
 public:
  static void reflect(TypeInfo& type);

  Ref<GameObject> sound;
  Ref<GameObject> mute;
  Ref<GameObject> UIComponents;
  Ref<GameObject> ExitPanel;
  Ref<GameObject> WorldPanel;
  Ref<GameObject> rateUsPopup;
  Ref<UILabel> nStarCount;
  Ref<UILabel> dStartCount;
  Ref<UILabel> sStarCount;
  Ref<GameObject> desertStars;
  Ref<GameObject> snowStars;
  Ref<GameObject> desertLock;
  Ref<GameObject> snowLock;
  Ref<GameObject> lockPopup;
  Ref<GameObject> snowLockPopup;
  Ref<UILabel> natureWorldTopText;
  Ref<UILabel> natureWorldBottomText;
  Ref<UILabel> desertWorldTopText;
  Ref<UILabel> desertWorldBottomText;
  Ref<UILabel> snowyWorldTopText;
  Ref<UILabel> snowyWorldBottomText;
  Ref<UILabel> exitPanelText;
  Ref<UILabel> areYouSurePanelText;
  Ref<UILabel> rateUsText;
  Ref<UILabel> rateUsDescriptionText;
  Ref<UILabel> okayButtonText;
  Ref<UILabel> laterButtonText;
  Ref<UILabel> worldLockedText;
  /// The snow world's locked pop-up carries the same title as the desert's.
  Ref<UILabel> snowWorldLockedText;
  Ref<UILabel> worldLockedDescriptionText;
  Ref<UILabel> desLockTxt;
  Ref<UILabel> snowLockTxt;

  /// The quit confirmation is to be shown (by the exit-panel watcher, on its next frame).
  static inline bool isExitClicked = false;
  static inline Ref<GameObject> UIComponents2;
  static inline Ref<GameObject> ExitPanel2;

  /// World button: "N", "D" or "S".
  void PlayGame(std::string world);
  void unlockPoupOkClick();
  void showWorldSelection();
  void showWorldSelection2();
  void hideWorldSelection();
  void rateNow();
  void rateLater();
  void Sound();
  void Mute();
  /// The game service's achievements and leaderboard screens, through the run's link to it.
  void ShowAchievements();
  void ShowLeaderboard();
  void showExitPanel();
  void hideExitPanel();
  void quit();

  MainMenuController();
  ~MainMenuController() override;
  void start() override;
  void update() override;

 private:
  Routine startUp();
  void requestConfiguration();
  void fillLabels();
  void showTotalsAndOpenWorlds();
  void setSoundButtons();
  bool worldOpen(std::string_view world) const;

  std::unique_ptr<WebRequest> configRequest;
};

}  // namespace pelloran
