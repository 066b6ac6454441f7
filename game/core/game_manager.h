#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/game_states.h"
#include "game/text/catalogue_language.h"

namespace pelloran {

struct TypeInfo;
class CameraFollow;
class OpeningPan;
class SlingShot;
class UILabel;

/// The level controller: gathers the level's balls, blocks and bottles, brings each ball to the
/// slingshot, waits for the shot to end, returns the camera and decides what comes next.
class GameManager : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The level's state, shared with the camera and the ad orchestration.
  static inline GameState gameState = GameState::Start;
  /// Copies of the panels for bottles and the result.
  static inline Ref<GameObject> blackBg2;
  static inline Ref<GameObject> levelup2;
  static inline Ref<GameObject> retry2;
  static inline Ref<UILabel> txt2;
  static inline Ref<UILabel> gameFailedMsg2;
  static inline Ref<GameObject> gameFailed2;

  Ref<CameraFollow> cameraFollow;
  /// The extra ball has been granted and is not yet thrown.
  bool isReward = false;
  /// Index in `birds` of the ball in play.
  int currentBirdIndex = 0;
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> gameFailed;
  Ref<GameObject> rewardCanvas;
  Ref<GameObject> blackBg;
  Ref<GameObject> levelup;
  Ref<GameObject> menu;
  Ref<GameObject> retry;
  Ref<GameObject> failRetry;
  Ref<GameObject> failMenu;
  Ref<SlingShot> slingShot;
  /// Bottles to knock down.
  int target = 0;
  /// This scene's level number.
  int currentLevel = 0;
  /// A bottle fell into water: the level is lost, and no later bottle may clear it.
  bool failedInWater = false;
  /// False for a level played from the workshop: its result earns no stars of the campaign.
  bool campaign = true;
  std::vector<Ref<GameObject>> bricks;
  /// The ordinary balls in throwing order (the reserve ball excluded).
  std::vector<Ref<GameObject>> birds;
  std::vector<Ref<GameObject>> pigs;
  Ref<GameObject> star1;
  Ref<GameObject> star2;
  Ref<GameObject> star3;
  Ref<GameObject> star0;
  Ref<GameObject> pauseBtn;
  Ref<GameObject> replayBtn;
  /// Level 1's tutorial objects, looked up by name.
  Ref<GameObject> tutorAnim;
  Ref<GameObject> tutorOkBtn;
  Ref<GameObject> blurBG;
  /// The reserve ball, thrown as the extra ball.
  Ref<GameObject> rewardBall;
  Ref<UILabel> txt;
  Ref<UILabel> levelNo;
  Ref<UILabel> levelNoFail;
  Ref<UILabel> skipLevelText;
  Ref<UILabel> gameFailedMsg;
  /// The stars the result animates, first star first.
  std::vector<Ref<GameObject>> stars;

  /// Brings the ball in play to the slingshot while the camera glides back.
  void AnimateBirdToSlingshot();
  /// Returns the camera after a shot, then brings the next ball or ends the level.
  void AnimateCameraToStartPosition();
  /// True when no listed ball, block or bottle exists any more.
  bool BricksBirdsPigsStoppedMoving() const;
  /// True when every listed bottle has been destroyed.
  bool AllPigsAreDestroyed() const;
  /// The slingshot threw: the camera follows the thrown ball.
  void SlingShotBirdThrown();
  /// Active objects with the tag, sorted by name.
  std::vector<GameObject*> FindObsWithTag(std::string_view tag) const;
  /// Name order used for the balls: negative, zero or positive.
  static int CompareObNames(const GameObject& x, const GameObject& y);
  /// Shows the bands and the pouch and switches the slingshot on.
  void enableSling();
  /// Final decision for a won or lost level (the result).
  void checkResult();
  /// Early failure when no bottle fell during the last shot (the result).
  void checkBottleCollision();
  /// Declines the extra ball: the failed panel instead (nothing once it shows).
  void skipRewardVideo();
  /// Drops the first `count` of `stars` into place.
  void ShowStars(int count);
  /// Whether a star of the cleared panel is still dropping into place.
  bool starsLanding() const;
  /// Title of the cleared panel; a world's last level shows that world's completed text.
  std::string getLevelClearedText() const;
  /// Title of the failed panel.
  std::string getLevelFailedText() const;
  /// The extra-ball question.
  std::string getRewardText() const;

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;

 private:
  bool backKeyStep();
  bool worldMusicStep();
  bool clearedPanelStep();
  /// The shot is over but a bottle of the won level has only just shattered: the camera waits.
  bool holdingOnTheShattering(const SlingShot& sling) const;
  bool rewardPanelsStep();
  bool stateStep();
  bool startState();
  bool playingState();
  bool rewardedBallState();
  bool videoStartedState();
  bool videoIncompleteState();
  void onCameraReturned();
  void scheduleResult(bool lost);
  void levelClearedAtCameraReturn();
  bool extraBallOffered() const;
  void offerExtraBall();
  void showFailedPanel();
  CatalogueLanguage language() const;
  void skipLevelReward();
  void setSlingshotShown(bool shown);
  GameObject* ballInPlay() const;
  float cameraReturnDuration() const;

  /// Holds the first ball back while the opening pan shows the structure; none in most scenes.
  Ref<OpeningPan> openingPan;
};

}  // namespace pelloran
