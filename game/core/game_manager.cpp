/*
 * Runs one level from the first ball to the result panel. A shared state decides what each frame
 * does, but many changes come from callbacks: a tween brings the ball and arms the slingshot, the
 * throw event sets the camera following, and the camera's return leads to the next ball, a win or
 * a loss. The result shows as the camera turns back or through delayed calls that compare
 * Global::count with the target. The extra ball earned by a video takes the same path, marked by
 * isReward. awake has to fill the lists first, since an empty list of pigs reads as a win.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/key_value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_label.h"
#include "game/actors/shatter_glint.h"
#include "game/actors/slingshot.h"
#include "game/core/global.h"
#include "game/core/level_navigation.h"
#include "game/core/level_stars.h"
#include "game/core/levels.h"
#include "game/core/pop_up_manager.h"
#include "game/menus/audio_manager.h"
#include "game/menus/comfort_panel.h"
#include "game/scenery/camera_follow.h"
#include "game/scenery/opening_pan.h"
#include "game/services/ad_script.h"
#include "game/text/catalogue_language.h"
#include "game/text/prompt_texts.h"
#include "game/text/result_texts.h"
#include "game/text/world_completed_title.h"
#include "platform/system_language.h"

namespace pelloran {

namespace {
// The longest a shot lasts after the release, apart from the hold below; it ends sooner only when
// the tracked bricks, balls and pigs are all gone.
constexpr float kShotSeconds = 3.0f;
// Used when the camera is already at its start, so that the return tween still has a duration.
constexpr float kStillCameraSeconds = 0.1f;
// Once the level is won, the camera stays on a bottle that has just shattered before it turns
// back, but never holds the shot more than this past its usual end.
constexpr float kShatterHoldLimit = 1.0f;
constexpr const char* kClearedAtCameraReturnTitle = "Level Cleared ";
/// The cleared panel's stars drop in from this local height.
constexpr float kStarDropHeight = 1000.0f;
constexpr float kStarSeconds = 0.5f;

// Dereferences without a check, so callers test the reference for null first.
bool showing(const Ref<GameObject>& o) { return o->activeSelf(); }

/// Levels whose result waits longer (long structures keep falling).
bool slowResultLevel(int level) { return level == 9 || level == 116 || level == 118 || level == 223; }

/// Which world music a level scene plays; nullptr for the levels that keep whatever plays.
Ref<AudioSource> AudioManager::*worldMusicOf(std::string_view sceneName) {
  const std::optional<int> level = levelFromSceneName(sceneName);
  if (!level) return nullptr;
  const int n = *level;
  // Numbers between the ranges, such as 117, 122 and 222, match nothing and leave the current
  // music alone.
  if ((n >= 1 && n <= 12) || (n >= 113 && n <= 116) || (n >= 118 && n <= 121) || (n >= 123 && n <= 150))
    return &AudioManager::Nmusic;
  if ((n >= 13 && n <= 24) || (n >= 213 && n <= 221) || n == 223 || n == 224) return &AudioManager::Dmusic;
  if (n >= 25 && n <= 36) return &AudioManager::Smusic;
  return nullptr;
}

float planarDistance(Vec3 a, Vec3 b) { return glm::distance(Vec2(a), Vec2(b)); }

void setCollider(GameObject& ball, bool on) {
  if (CircleCollider2D* c = ball.getComponent<CircleCollider2D>()) c->setEnabled(on);
}
}  // namespace

// scheduleResult passes "checkResult" and "checkBottleCollision" to invoke as strings, so a name
// changed here has to change there too.
void GameManager::reflect(TypeInfo& type) {
  Reflector<GameManager>(type, "GameManager")
      .field("cameraFollow", &GameManager::cameraFollow)
      .field("currentBirdIndex", &GameManager::currentBirdIndex)
      .field("gameOverPanel", &GameManager::gameOverPanel)
      .field("gameFailed", &GameManager::gameFailed)
      .field("rewardCanvas", &GameManager::rewardCanvas)
      .field("blackBg", &GameManager::blackBg)
      .field("levelup", &GameManager::levelup)
      .field("menu", &GameManager::menu)
      .field("retry", &GameManager::retry)
      .field("failRetry", &GameManager::failRetry)
      .field("failMenu", &GameManager::failMenu)
      .field("slingShot", &GameManager::slingShot)
      .field("target", &GameManager::target)
      .field("currentLevel", &GameManager::currentLevel)
      .field("campaign", &GameManager::campaign)
      .field("star1", &GameManager::star1)
      .field("star2", &GameManager::star2)
      .field("star3", &GameManager::star3)
      .field("star0", &GameManager::star0)
      .field("pauseBtn", &GameManager::pauseBtn)
      .field("replayBtn", &GameManager::replayBtn)
      .field("txt", &GameManager::txt)
      .field("levelNo", &GameManager::levelNo)
      .field("levelNoFail", &GameManager::levelNoFail)
      .field("skipLevelText", &GameManager::skipLevelText)
      .field("gameFailedMsg", &GameManager::gameFailedMsg)
      .field("stars", &GameManager::stars)
      .operation("AnimateBirdToSlingshot", &GameManager::AnimateBirdToSlingshot)
      .operation("AnimateCameraToStartPosition", &GameManager::AnimateCameraToStartPosition)
      .operation("SlingShotBirdThrown", &GameManager::SlingShotBirdThrown)
      .operation("enableSling", &GameManager::enableSling)
      .operation("checkResult", &GameManager::checkResult)
      .operation("checkBottleCollision", &GameManager::checkBottleCollision)
      .operation("skipRewardVideo", &GameManager::skipRewardVideo);
}

// ---------------------------------------------------------------------------------------------
// Creation and scene start

int GameManager::CompareObNames(const GameObject& x, const GameObject& y) {
  // Culture-style order: letters compare without case first, and only a tie is broken by case
  // (lower before upper); digits compare as characters, so "ball10" sorts before "ball2".
  const std::string& a = x.name();
  const std::string& b = y.name();
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]) ? -1 : 1;
  // A name that begins the other comes first, so "ball1" precedes "ball10". Case decides only
  // between names that are otherwise equal: "ball" precedes "Ball".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
  return 0;
}

std::vector<GameObject*> GameManager::FindObsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found = engine().findObjectsWithTag(tag);
  std::stable_sort(found.begin(), found.end(),
                   [](const GameObject* x, const GameObject* y) { return CompareObNames(*x, *y) < 0; });
  return found;
}

void GameManager::awake() {
  Global::rewardUsed = false;
  Global::target = target;
  Global::currentLevel = currentLevel;
  // The level selection opens on the world of the level last played, wherever the next-level
  // button has taken the player since the world was chosen.
  if (const std::optional<World> world = worldOfLevel(currentLevel)) Global::world = worldCode(*world);
  gameState = GameState::Start;
  // The slingshot stays off until a ball has arrived; the ball's tween in AnimateBirdToSlingshot
  // switches it on and hands it the ball.
  if (SlingShot* sling = slingShot.get()) sling->setEnabled(false);
  setSlingshotShown(false);

  bricks.clear();
  for (GameObject* o : engine().findObjectsWithTag("Brick")) bricks.emplace_back(o);

  const std::vector<GameObject*> balls = FindObsWithTag("Bird");
  birds.clear();
  // The last ball by name is hidden as the extra ball and stays out of birds: of ball1 to ball4,
  // three are played and ball4 is held back, so TotalbirdCount is 3.
  if (!balls.empty()) {
    rewardBall = balls.back();
    balls.back()->setActive(false);
    for (std::size_t i = 0; i + 1 < balls.size(); ++i) {
      birds.emplace_back(balls[i]);
      // Off until the camera tween in AnimateBirdToSlingshot completes, so that a waiting ball
      // does not collide.
      setCollider(*balls[i], false);
    }
  }

  pigs.clear();
  for (GameObject* o : engine().findObjectsWithTag("Pig")) pigs.emplace_back(o);

  Global::birdCount = 0;
  Global::TotalbirdCount = static_cast<int>(birds.size());
}

void GameManager::start() {
  openingPan = engine().findObjectOfType<OpeningPan>();
  if (!blackBg) return;
  blackBg->setActive(false);
  blackBg2 = blackBg;
  levelup2 = levelup;
  retry2 = retry;
  const std::string number = std::to_string(displayNumber(Global::currentLevel));
  if (!levelNo || !levelNoFail) return;
  levelNo->setText(number);
  levelNoFail->setText(number);
  txt2 = txt;
  // checkResult needs this reference before it shows a lost level, and it is set only past the
  // checks for the backdrop and the two number labels above.
  gameFailedMsg2 = gameFailedMsg;
  gameFailed2 = gameFailed;
  Global::retryCount = Global::retryCountForLevel(Global::currentLevel);
  if (!skipLevelText) return;
  const CatalogueLanguage language = playerLanguage(engine().config().language);
  skipLevelText->setText(std::string(pelloran::skipLevelText(language)));
}

void GameManager::onEnable() {
  SlingShot* sling = slingShot.get();
  if (!sling) return;
  // The handler holds a checked reference instead of this, so a throw after the controller is gone
  // does nothing.
  const Ref<GameManager> self(this);
  sling->addBirdThrown([self] {
    if (GameManager* controller = self.get()) controller->SlingShotBirdThrown();
  });
}

// ---------------------------------------------------------------------------------------------
// Every frame. Each step may abandon the rest of the frame (a missing object); a scene load
// requested by one step does not stop the next.

void GameManager::update() {
  if (!backKeyStep()) return;
  if (!worldMusicStep()) return;
  if (!clearedPanelStep()) return;
  if (!rewardPanelsStep()) return;
  stateStep();
}

bool GameManager::backKeyStep() {
  // Returns true to let the frame go on. The key is left alone while the comfort panel claims it
  // or the continue-video panel shows; otherwise it leads to the level selection.
  if (!engine().input().backKeyDown() || ComfortPanel::takesBackKey(engine())) return true;
  if (!PopUpManager::continueVideoPup) return false;
  if (showing(PopUpManager::continueVideoPup)) return true;
  if (AdScript* ads = AdScript::instance.get()) ads->hideAdmobBanner();
  if (!pauseBtn) return false;
  // The pause button is hidden while a result panel shows, for example; in that case the clock is
  // set to normal speed before leaving.
  if (!showing(pauseBtn)) engine().time().timeScale = 1.0f;
  engine().loadScene(kLevelSelectScene);
  return true;
}

bool GameManager::worldMusicStep() {
  AudioManager* audio = AudioManager::Instance.get();
  const std::string& scene = engine().activeSceneName();
  if (scene == kLevelSelectScene || scene == kMainMenuScene) {
    if (!audio) return true;
    for (const Ref<AudioSource>& music : {audio->Nmusic, audio->Dmusic, audio->Smusic}) {
      if (!music) return false;
      music->stop();
    }
    return true;
  }
  Ref<AudioSource> AudioManager::*source = worldMusicOf(scene);
  if (!source || !audio) return true;
  AudioSource* music = (audio->*source).get();
  if (!music) return false;
  // Read every frame, so a change of the sound setting takes effect without reloading the level.
  // Asking isPlaying first keeps play() from being called again on each of those frames.
  if (engine().store().getInt(kSoundKey) == 1) {
    if (!music->isPlaying()) music->play();
  } else {
    music->stop();
  }
  return true;
}

bool GameManager::clearedPanelStep() {
  if (Global::count < Global::target) return true;
  if (!gameOverPanel) return false;
  if (!showing(gameOverPanel)) return true;
  const int level = Global::currentLevel;
  if (isLastLevelOfWorld(level)) {
    if (!txt) return false;
    layOutWorldCompletedTitle(*txt, levelNo.get());
  }
  if (!retry || !levelup) return false;
  if (showing(retry) && !showing(levelup)) levelup->setActive(true);
  if (GameObject* skip = PopUpManager::skipbtn.get()) skip->setActive(false);
  return true;
}

bool GameManager::rewardPanelsStep() {
  // isReward holds from the grant of the extra ball until its throw. During that time the cleared
  // panel and the backdrop are closed every frame, whichever path opened them.
  if (!isReward) return true;
  if (!gameOverPanel || !blackBg) return false;
  gameOverPanel->setActive(false);
  blackBg->setActive(false);
  return true;
}

bool GameManager::stateStep() {
  switch (gameState) {
    case GameState::Start: return startState();
    case GameState::Playing: return playingState();
    case GameState::RewardedBall: return rewardedBallState();
    case GameState::Rewared_Video_Started: return videoStartedState();
    case GameState::Rewared_Video_InCompleted: return videoIncompleteState();
    // The remaining states, such as BirdMovingToSlingshot, Won and Lost, need no work per frame:
    // tween callbacks and delayed calls carry the level on from there.
    default: return true;
  }
}

bool GameManager::startState() {
  if (OpeningPan* pan = openingPan.get(); pan && pan->holdsTheBall()) return true;
  // AnimateBirdToSlingshot changes the state once it sends a ball off, which keeps this step from
  // starting the same ball again on the next frame.
  if (Global::currentLevel != 1) {
    AnimateBirdToSlingshot();
    return true;
  }
  // Level 1 waits for its tutorial's done step unless the tutorial was already seen.
  if (!Global::tutorialDisplaye) return true;
  tutorAnim = engine().find("Tuto 2");
  tutorOkBtn = engine().find("Done");
  blurBG = engine().find("Blur_bg");
  for (const Ref<GameObject>& o : {tutorAnim, tutorOkBtn, blurBG})
    if (GameObject* tutorial = o.get()) tutorial->setActive(false);
  if (!pauseBtn || !replayBtn) return false;
  pauseBtn->setActive(true);
  replayBtn->setActive(true);
  AnimateBirdToSlingshot();
  return true;
}

bool GameManager::playingState() {
  SlingShot* sling = slingShot.get();
  if (!sling) return false;
  // The slingshot's own state tells a ball in flight from one still waiting or being pulled, for
  // which no time limit runs.
  if (sling->slingShootState != SlingshotState::BirdFlying) return true;
  const bool shotOver =
      BricksBirdsPigsStoppedMoving() || engine().time().time - sling->timeSinceThrown > kShotSeconds;
  // A ball released at 10.0 seconds ends its shot just after 13.0, or earlier if everything
  // tracked is gone. A bottle shattering on a won level can stretch that to 14.0 at most.
  if (!shotOver || holdingOnTheShattering(*sling)) return true;
  sling->setEnabled(false);
  setSlingshotShown(false);
  // Set before the camera starts back, so that the next frame does not end the same shot a second
  // time.
  gameState = GameState::BirdMovingToSlingshot;
  AnimateCameraToStartPosition();
  return true;
}

// Only a won level's last shot is held: earlier shots keep their timing, so the next ball
// comes to the slingshot when it always has.
bool GameManager::holdingOnTheShattering(const SlingShot& sling) const {
  if (Global::count < target) return false;
  return ShatterGlint::shatteredWithin(engine(), ShatterGlint::kPlaySeconds) &&
         engine().time().time - sling.timeSinceThrown < kShotSeconds + kShatterHoldLimit;
}

bool GameManager::rewardedBallState() {
  // The RewardedBall state covers three rewards, told apart by two flags. continueReward gives
  // back the menu and retry buttons, hideSkipRewardBtn grants the extra ball, and with neither set
  // the level is skipped.
  if (AdScript::continueReward) {
    if (!PopUpManager::continueVideoPup || !menu || !retry || !gameFailed) return false;
    PopUpManager::continueVideoPup->setActive(false);
    menu->setActive(true);
    retry->setActive(true);
    if (showing(gameFailed)) {
      if (!failMenu || !failRetry) return false;
      failMenu->setActive(true);
      failRetry->setActive(true);
    }
  } else if (AdScript::hideSkipRewardBtn) {
    if (!gameOverPanel || !blackBg || !rewardCanvas) return false;
    gameOverPanel->setActive(false);
    blackBg->setActive(false);
    rewardCanvas->setActive(false);
    isReward = true;
    AnimateBirdToSlingshot();
  } else {
    skipLevelReward();
  }
  return true;
}

bool GameManager::videoStartedState() {
  // The flag that selects the extra ball in rewardedBallState also tells here which panels belong
  // to the running video: the extra-ball offer, or the skip button and its video panel.
  if (AdScript::hideSkipRewardBtn) {
    if (!rewardCanvas || !blackBg) return false;
    rewardCanvas->setActive(false);
    blackBg->setActive(false);
    return true;
  }
  if (!PopUpManager::skipbtn || !PopUpManager::watchVideoPup) return false;
  PopUpManager::skipbtn->setActive(false);
  PopUpManager::watchVideoPup->setActive(false);
  return true;
}

bool GameManager::videoIncompleteState() {
  if (!rewardBall) return false;
  // An extra ball that is already active was granted, so an incomplete video changes nothing any
  // more.
  if (showing(rewardBall)) return true;
  if (AdScript::hideSkipRewardBtn) {
    if (!gameFailed || !blackBg || !rewardCanvas) return false;
    if (!showing(gameFailed)) {
      gameFailed->setActive(true);
      blackBg->setActive(true);
    }
    rewardCanvas->setActive(false);
    return true;
  }
  if (!PopUpManager::skipbtn || !PopUpManager::watchVideoPup) return false;
  PopUpManager::skipbtn->setActive(false);
  PopUpManager::watchVideoPup->setActive(false);
  // An unfinished skip video just returns to play, whereas an unfinished extra-ball video above
  // ends in the failed panel, because the balls had run out when it was offered.
  gameState = GameState::Playing;
  return true;
}

void GameManager::skipLevelReward() {
  const int level = Global::currentLevel;
  // A skipped level counts as one star, and only in the campaign.
  if (campaign) storeBestStars(engine().store(), level, 1);
  engine().loadScene(goOnFrom(level));
}

// ---------------------------------------------------------------------------------------------
// Bringing a ball, ending a shot

GameObject* GameManager::ballInPlay() const {
  // Checked first because currentBirdIndex still points at an ordinary ball while the extra one is
  // in play. An index outside the list gives nullptr, which callers have to expect.
  if (isReward) return rewardBall.get();
  if (currentBirdIndex < 0 || currentBirdIndex >= static_cast<int>(birds.size())) return nullptr;
  return birds[static_cast<std::size_t>(currentBirdIndex)].get();
}

void GameManager::setSlingshotShown(bool shown) {
  SlingShot* sling = slingShot.get();
  if (!sling) return;
  for (const Ref<LineRenderer>& line :
       {sling->slingShootLineRenderer1, sling->slingShootLineRenderer2, sling->slingBeltRenderer})
    if (LineRenderer* l = line.get()) l->setEnabled(shown);
}

float GameManager::cameraReturnDuration() const {
  const CameraFollow* follow = cameraFollow.get();
  if (!follow) return kStillCameraSeconds;
  // The camera travels 10 units a second: 25 units away gives 2.5 seconds. Depth is ignored.
  const float duration = planarDistance(follow->transform().worldPosition(), follow->startingPosition) / 10.0f;
  return duration == 0.0f ? kStillCameraSeconds : duration;
}

void GameManager::AnimateBirdToSlingshot() {
  SlingShot* sling = slingShot.get();
  CameraFollow* follow = cameraFollow.get();
  if (!sling || !follow) return;
  // With enough bottles down no further ball is brought: its sprite and the bands are hidden, and
  // the state stays as it was.
  if (Global::count >= target) {
    sling->setEnabled(false);
    if (GameObject* ball = ballInPlay())
      if (SpriteRenderer* sprite = ball->getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    setSlingshotShown(false);
    return;
  }

  // Both tweens may finish after this controller is gone, so their callbacks go through a
  // reference and check it.
  const Ref<GameManager> self(this);
  engine()
      .tweens()
      .move(follow->gameObject(), follow->startingPosition, cameraReturnDuration())
      .ease(Ease::Linear)
      .onComplete([self](Tween&) {
        GameManager* controller = self.get();
        if (!controller) return;
        if (controller->isReward) Global::rewardUsed = true;
        // The collider waits for the camera, not for the ball's own arrival, as the two tweens run
        // side by side with separate durations.
        if (GameObject* ball = controller->ballInPlay()) setCollider(*ball, true);
      });

  GameObject* ball = nullptr;
  // This has to be read before the state is overwritten below, since it is what selects the extra
  // ball over the numbered one.
  if (gameState == GameState::RewardedBall) {
    ball = rewardBall.get();
    if (!ball) return;
    ball->setActive(true);
    isReward = true;
    if (GameObject* panel = gameOverPanel.get()) panel->setActive(false);
    if (GameObject* backdrop = blackBg.get()) backdrop->setActive(false);
  } else {
    ball = ballInPlay();
  }
  gameState = GameState::BirdMovingToSlingshot;
  GameObject* rest = sling->birdWaitPosition.get();
  if (!ball || !rest) return;

  const Vec3 wait = rest->transform().worldPosition();
  const float duration = planarDistance(ball->transform().worldPosition() / 10.0f, wait) / 10.0f;
  const Ref<GameObject> loaded(ball);
  engine().tweens().move(*ball, wait, duration).ease(Ease::Linear).onComplete([self, loaded](Tween&) {
    GameManager* controller = self.get();
    SlingShot* slingshot = controller ? controller->slingShot.get() : nullptr;
    if (!slingshot) return;
    // Cleared for each ball, so that checkBottleCollision judges the last shot alone and not an
    // earlier hit.
    Global::isBottleCollission = false;
    gameState = GameState::Playing;
    slingshot->setEnabled(true);
    // The ball captured when the tween began is handed over, so a later change of index or
    // isReward cannot swap it.
    slingshot->birdToThrow = loaded;
    slingshot->slingShootState = SlingshotState::Idle;
  });
}

void GameManager::AnimateCameraToStartPosition() {
  CameraFollow* follow = cameraFollow.get();
  if (!follow) return;
  const float duration = cameraReturnDuration();
  // A won level shows its panel as the camera sets off, not when it arrives. scheduleResult then
  // finds the panel showing and starts no timers.
  if (Global::count >= target && !failedInWater && gameOverPanel && !showing(gameOverPanel))
    levelClearedAtCameraReturn();
  const Ref<GameManager> self(this);
  engine()
      .tweens()
      .move(follow->gameObject(), follow->startingPosition, duration)
      .ease(Ease::Linear)
      .onComplete([self](Tween&) {
        if (GameManager* controller = self.get()) controller->onCameraReturned();
      });
}

void GameManager::onCameraReturned() {
  // Following ends here, before the next ball is loaded; SlingShotBirdThrown turns it on again.
  if (CameraFollow* follow = cameraFollow.get()) follow->isFollowing = false;
  if (AllPigsAreDestroyed()) {
    gameState = GameState::Won;
    scheduleResult(false);
    return;
  }
  // With three balls, indices 0 and 1 lead on to the next one and index 2 is the last. The extra
  // ball leaves the index alone, so when it is thrown after the last ball and pigs remain, its
  // shot ends as a loss too.
  if (currentBirdIndex != static_cast<int>(birds.size()) - 1) {
    if (SlingShot* sling = slingShot.get()) sling->slingShootState = SlingshotState::Idle;
    ++currentBirdIndex;
    AnimateBirdToSlingshot();
    return;
  }
  gameState = GameState::Lost;
  scheduleResult(true);
}

void GameManager::scheduleResult(bool lost) {
  if (!gameOverPanel || showing(gameOverPanel)) return;
  // These timers are not cancelled by later events; the result guards against stale calls.
  if (slowResultLevel(Global::currentLevel)) {
    invoke("checkResult", 5.5f);
    return;
  }
  // A loss is first checked after 0.1 seconds, which settles it early unless isBottleCollission is
  // set; in that case the verdict waits for checkResult at 3 seconds, giving bottles time to fall.
  if (lost) invoke("checkBottleCollision", 0.1f);
  invoke("checkResult", 3.0f);
}

bool GameManager::BricksBirdsPigsStoppedMoving() const {
  // No speed is measured: the answer is true only once every tracked object is gone, so a single
  // brick left lying makes the shot run its full time. The extra ball is not in these lists.
  for (const auto* list : {&bricks, &birds, &pigs})
    for (const Ref<GameObject>& o : *list)
      if (o) return false;
  return true;
}

bool GameManager::AllPigsAreDestroyed() const {
  // True for an empty list as well, so a level without pigs counts as won at the first camera
  // return.
  return std::none_of(pigs.begin(), pigs.end(), [](const Ref<GameObject>& o) { return static_cast<bool>(o); });
}

void GameManager::SlingShotBirdThrown() {
  GameObject* thrown = nullptr;
  if (isReward) {
    // Cleared at the throw so that checkResult no longer stands aside for this shot. ballInPlay
    // would now give the numbered ball, hence the direct use of rewardBall. The loaded video
    // counts as spent.
    isReward = false;
    AdScript::rewardLoaded = false;
    thrown = rewardBall.get();
  } else {
    thrown = ballInPlay();
  }
  CameraFollow* follow = cameraFollow.get();
  if (!follow) return;
  follow->birdToFollow = thrown;
  follow->isFollowing = true;
}

void GameManager::enableSling() {
  setSlingshotShown(true);
  if (SlingShot* sling = slingShot.get()) sling->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The result. The timers that call checkResult and checkBottleCollision are never cancelled, so
// both may find the situation changed: they stand aside while the extra ball is in play and never
// show the failed panel twice.

void GameManager::checkResult() {
  if (isReward) return;
  // The verdict rests on the bottles counted, not on the Won or Lost state, so bottles that fall
  // during the delay can still turn a loss into a clear.
  if (Global::count < target) {
    if (!gameFailedMsg2) return;
    gameFailedMsg2->setText(getLevelFailedText());
    if (extraBallOffered()) {
      offerExtraBall();
      return;
    }
    showFailedPanel();
    return;
  }
  if (failedInWater) return;
  if (!gameOverPanel || !blackBg || !pauseBtn || !replayBtn || !txt) return;
  // A falling bottle or the returning camera may have cleared the level already; that clear
  // was the one the game service heard of.
  const bool clearedBefore = showing(gameOverPanel);
  gameOverPanel->setActive(true);
  blackBg->setActive(true);
  pauseBtn->setActive(false);
  replayBtn->setActive(false);
  txt->setText(getLevelClearedText());
  const int leftover = leftoverBalls();
  if (campaign && clearedBefore)
    storeBestStars(engine().store(), Global::currentLevel, earnedStars(leftover));
  else if (campaign)
    storeClear(engine(), Global::currentLevel, earnedStars(leftover));
  // Unused balls choose the image: two or more left show star3, one shows star2 and none shows
  // star1.
  const Ref<GameObject>& image = leftover >= 2 ? star3 : leftover == 1 ? star2 : star1;
  if (GameObject* shown = image.get()) shown->setActive(true);
}

void GameManager::checkBottleCollision() {
  // A hit leaves the verdict to the later checkResult, because a touched bottle may still come
  // down.
  if (Global::isBottleCollission) return;
  if (!gameFailedMsg || !rewardCanvas) return;
  gameFailedMsg->setText(getLevelFailedText());
  if (!showing(rewardCanvas) && extraBallOffered()) {
    offerExtraBall();
    return;
  }
  showFailedPanel();
}

void GameManager::skipRewardVideo() {
  // Does nothing if the failed panel is already up, so declining the offer cannot fail the level
  // twice.
  if (!gameFailed || showing(gameFailed) || !rewardCanvas) return;
  showFailedPanel();
  rewardCanvas->setActive(false);
}

bool GameManager::extraBallOffered() const {
  const AdScript* ads = AdScript::instance.get();
  const bool adReady = AdScript::rewardLoaded || (ads && ads->offerAdReady(1));
  const int level = Global::currentLevel;
  // Offered once per scene start and only for a near miss: with a target of 5, three bottles down
  // leave 2 and qualify, while two down leave 3 and do not.
  return !Global::rewardUsed && adReady && level != 135 && level != 213 && Global::target - Global::count <= 2;
}

void GameManager::offerExtraBall() {
  rewardCanvas->setActive(true);
  // The offer shows without its question when the scene has no label for it.
  const std::vector<GameObject*> labels = engine().findObjectsWithTag("rewardTxt");
  if (labels.empty()) return;
  if (UILabel* question = labels.front()->getComponent<UILabel>()) question->setText(getRewardText());
}

void GameManager::showFailedPanel() {
  // Every reference is checked before anything changes, so the panel is never half shown. The
  // check after it keeps the fail sound from playing again when a second timer arrives.
  if (!gameFailed || !blackBg || !star0 || !pauseBtn || !replayBtn) return;
  if (showing(gameFailed)) return;
  gameFailed->setActive(true);
  blackBg->setActive(true);
  star0->setActive(true);
  if (AudioSource* fail = AudioManager::soundSource(engine(), &AudioManager::LevFail)) fail->play();
  pauseBtn->setActive(false);
  replayBtn->setActive(false);
}

void GameManager::levelClearedAtCameraReturn() {
  if (!blackBg || !pauseBtn || !replayBtn || !txt || !retry || !levelup) return;
  gameOverPanel->setActive(true);
  blackBg->setActive(true);
  pauseBtn->setActive(false);
  replayBtn->setActive(false);
  // Deliberately untranslated: this path titles the panel with the fixed English text.
  txt->setText(kClearedAtCameraReturnTitle);
  if (Global::currentLevel != 36 && showing(retry)) levelup->setActive(true);
  const int n = earnedStarsOnLevel(leftoverBalls(), Global::currentLevel);
  // Stored before the stars start to move, so leaving during the animation does not lose the
  // result.
  if (campaign) storeClear(engine(), Global::currentLevel, n);
  ShowStars(n);
}

void GameManager::ShowStars(int count) {
  engine().log().info("Show Stars" + std::to_string(count));
  TweenManager& tweens = engine().tweens();
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(stars.size())) return;
    GameObject* star = stars[static_cast<std::size_t>(i)].get();
    if (!star) return;
    star->setActive(true);
    // Each star starts a little after the one before, and its growth lags its drop: the second
    // drops at 1.8 seconds and grows at 1.9, the third at 2.1 and 2.3. Three stars are therefore
    // done after 2.8 seconds.
    const float step = static_cast<float>(i);
    tweens.localMoveY(*star, kStarDropHeight, kStarSeconds).from().delay(1.5f + 0.3f * step).ease(Ease::OutBounce);
    tweens.scale(*star, 0.0f, kStarSeconds).from().delay(1.5f + 0.4f * step).ease(Ease::OutBounce);
  }
}

bool GameManager::starsLanding() const {
  const TweenManager& tweens = engine().tweens();
  // Empty entries count as landed, so a missing star cannot keep this true.
  return std::any_of(stars.begin(), stars.end(), [&](const Ref<GameObject>& star) {
    GameObject* s = star.get();
    return s && tweens.isTweening(*s);
  });
}

CatalogueLanguage GameManager::language() const {
  return playerLanguage(engine().config().language);
}

std::string GameManager::getLevelClearedText() const {
  return std::string(levelClearedTextForLevel(language(), Global::currentLevel));
}

std::string GameManager::getLevelFailedText() const { return std::string(levelFailedText(language())); }

std::string GameManager::getRewardText() const { return std::string(rewardText(language())); }

}  // namespace pelloran
