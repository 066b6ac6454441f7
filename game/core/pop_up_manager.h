#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// The level's skip-level button and the watch-video and continue-video pop-ups: copies of
/// scene templates, made under this object when the ad orchestration asks for them.
class PopUpManager : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The created skip-level button; empty until created.
  static inline Ref<GameObject> skipbtn;
  /// The created watch-video pop-up.
  static inline Ref<GameObject> watchVideoPup;
  /// The created continue-video pop-up.
  static inline Ref<GameObject> continueVideoPup;

  /// The skip-level button has been created in this scene.
  bool skipActive = false;
  /// The continue-video pop-up has been shown in this scene.
  bool continuePopActive = false;
  /// Templates: the skip-level button, the watch-a-video-to-skip pop-up, the continue pop-up.
  Ref<GameObject> skipButton;
  Ref<GameObject> watchVideoPopUp;
  Ref<GameObject> continueVideoPopUp;

  /// The skip button was pressed: ask whether to watch the video.
  void skipBtnClick();
  /// Back from the question to the skip button.
  void closePopUp();
  /// Requests the skip-level video.
  void watchRewardVideo();
  /// Requests the continue video.
  void watchContinueRewardVideo();

  void start() override;
  void update() override;

 private:
  /// A copy of `original` under this object at scale 1, or nullptr without a template.
  GameObject* copyUnderThis(const Ref<GameObject>& original);
};

}  // namespace pelloran
