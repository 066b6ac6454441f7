/*
 * Runs the ads around a level by watching shared flags on each update: game over brings the banner
 * and perhaps an interstitial, a replay request reloads the scene, and enough tries open the skip
 * offer. What has been done for the current level is kept in this object's flags and cleared by
 * invokeReset, while the time of the last ad and the gap to the next live in Global and carry on
 * across levels. The player's rewarded videos start from the watch methods and come back through
 * CompleteMethod, which relies on continueReward having been set before the video began.
 */
#include "game/services/ad_script.h"

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/level_navigation.h"
#include "game/core/pop_up_manager.h"
#include "game/menus/scene_loader.h"
#include "game/services/first_instance.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "platform/notifications/local_notifications.h"

namespace pelloran {

namespace {

// From this level on, each game over asks for an interstitial without comparing the time since the
// last one.
constexpr int kLevelWithoutPacing = 301;

void activate(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->setActive(true);
}

}  // namespace

// reflectShared also binds ShowBannerAdmob, which this class has to supply itself because
// AdButtons doesn't declare it.
void AdScript::reflect(TypeInfo& type) {
  Reflector<AdScript> reflector(type, "AdScript");
  reflector.operation("showInterstitialAd", &AdScript::showInterstitialAd)
      .operation("showGoogleInterstetial", &AdScript::showGoogleInterstetial)
      .operation("showAdmobInterstitial", &AdScript::showAdmobInterstitial)
      .operation("hideAdmobBanner", &AdScript::hideAdmobBanner)
      .operation("showAdmobBanner", &AdScript::showAdmobBanner)
      .operation("invokeBanner", &AdScript::invokeBanner)
      .operation("watchRewardVideo", &AdScript::watchRewardVideo)
      .operation("watchSkipLevelRewardVideo", &AdScript::watchSkipLevelRewardVideo)
      .operation("watchContinueRewardedVideo", &AdScript::watchContinueRewardedVideo)
      .operation("resetData", &AdScript::resetData)
      .operation("invokeReset", &AdScript::invokeReset);
  reflectShared(reflector);
}

GameManager* AdScript::findGameManager(const Engine& engine) { return engine.findObjectOfType<GameManager>(); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void AdScript::awake() {
  keepFirstInstance(*this, instance);
  // Has to come before start and update, which already ask the package about banners and
  // readiness.
  ServicesHost::of(engine()).ads().initialize();
}

void AdScript::start() {
  // Initialised here rather than on creation: it reads the store, which a level leaves closed
  // until its first frame. Still before anything is scheduled, so the cancel keeps its meaning.
  ServicesHost::of(engine()).notifications().initialize(true);
  scheduleStartUpNotification();
  rewardLoaded = false;
  gm = findGameManager(engine());
  hasShownAdOneTime = false;
  hasShownReplayAd = false;
  HideBanner();
}

void AdScript::update() {
  // Goes first so that a due reset has cleared the flags before pacingStep reads them in the same
  // frame.
  runRequestedOnALaterFrame();
  // Searched for again while the reference is empty, as in a scene without a GameManager.
  if (!gm) gm = findGameManager(engine());
  pacingStep();
}

void AdScript::runRequestedOnALaterFrame() {
  // Frame-counted, not timed: the calls still come while the pause menu stops the game clock.
  const long frame = engine().time().frameCount;
  // The comparison is strict: a reset asked for in frame 120 runs in 121 at the earliest. The
  // request is cleared before the call, so it can't run twice.
  if (resetFrame && frame > *resetFrame) {
    resetFrame.reset();
    invokeReset();
  }
  if (bannerFrame && frame > *bannerFrame) {
    bannerFrame.reset();
    showAdmobBanner();
  }
}

void AdScript::pacingStep() {
  // Stays set until the next reset, even if network 0 stops being ready in the meantime; network 1
  // is asked afresh below.
  if (offerAdReady(0)) rewardLoaded = true;
  // With a retryCount of 3, the offer opens at the third try, provided a video or ad is ready. The
  // first test ends the search once it is open.
  if (!Global::isSkipActive && Global::noOfTries >= Global::retryCount && Global::currentLevel >= 1)
    if (rewardLoaded || offerAdReady(1)) Global::isSkipActive = true;
  if (GameScript::isGameOver) {
    GameManager* level = gm.get();
    // Outside a level (or with its controller gone) the rest of this frame's work is skipped.
    if (!level) return;
    // Must precede the next call, which acts on the interstitialAfterStars flag set here.
    gameOverStep(*level);
    showInterstitialOnceStarsLanded(*level);
  }
  if (GameScript::isReplay) replayStep();
}

bool AdScript::offerAdReady(int index) const {
  // The offers lead to rewarded videos, which the "no ads" setting leaves on: with ads off the
  // network's video stands in for its interstitial, which is never ready then.
  return ads().canShowAds() ? interstitialReady(index) : rewardedReady(index);
}

void AdScript::gameOverStep(GameManager& level) {
  for (const Ref<GameObject>* o : {&level.retry, &level.menu, &level.failMenu, &level.failRetry}) activate(*o);
  // The buttons above are switched on in each game-over frame, but the rest must happen once: on
  // level 1 updateAdInterval can add to the interval, which would otherwise grow frame by frame.
  if (hasShownAdOneTime) return;
  ShowBannerAdmob();
  hasShownAdOneTime = true;
  if (Global::currentLevel >= kLevelWithoutPacing) {
    interstitialAfterStars = true;
    return;
  }
  // Sets the interval that the comparison below uses, so it can't be moved after it.
  updateAdInterval();
  currentAdDisplayTime = engine().time().time;
  // With the last ad at 100 seconds and an interval of 60, a game over at 160 shows nothing and
  // one at 161 does.
  interstitialAfterStars = engine().time().time - Global::lastAdDisplayTime > Global::AdInterval;
}

void AdScript::showInterstitialOnceStarsLanded(const GameManager& level) {
  // An ad over the stars still dropping in would hide the result the player has just earned.
  if (!interstitialAfterStars || level.starsLanding()) return;
  // Dropped before the attempt, so if no network is ready the request isn't repeated for this game
  // over.
  interstitialAfterStars = false;
  showInterstitialAd();
}

void AdScript::replayStep() {
  if (hasShownReplayAd) return;
  hasShownReplayAd = true;
  // Handled once: a scene without a GameScript to clear the flag would otherwise be loaded
  // again every time the reset lets the request through.
  GameScript::isReplay = false;
  if (Global::currentLevel < kLevelWithoutPacing) {
    updateAdInterval();
    currentAdDisplayTime = engine().time().time;
  }
  // This merely notes the frame. hasShownReplayAd stays set until a later update, which holds back
  // a second replay until then.
  resetData();
  engine().loadScene(GameScript::sceneName);
}

// A level outside the listed ranges keeps the interval already in force: going from 36 to 37 stays
// on AdGap4.
void AdScript::updateAdInterval() const {
  const int level = Global::currentLevel;
  const auto in = [level](int first, int last) { return level >= first && level <= last; };
  // Without a launch ad the interval is 0, so practically any elapsed time is enough. After one,
  // each call lengthens it: from 60 with a const1 of 30 it becomes 90, then 120.
  if (level == 1)
    Global::AdInterval = Global::isLaunchAdDisplayed ? Global::AdInterval + Global::const1 : 0.0f;
  else if (in(2, 4))
    Global::AdInterval = Global::AdGap1;
  else if (in(5, 12))
    Global::AdInterval = Global::AdGap2;
  else if (in(113, 151))
    Global::AdInterval = Global::AdGap3;
  else if (in(13, 36) || in(213, 225))
    Global::AdInterval = Global::AdGap4;
}

// ---------------------------------------------------------------------------------------------
// Interstitials

void AdScript::showInterstitialAd() {
  const float now = engine().time().time;
  currentAdDisplayTime = now;
  const float remembered = Global::lastAdDisplayTime;
  int chosen = -1;
  // Network 0 may show at once; network 1 stands in only after the backfill gap. With a gap of 30
  // and the last ad at 100, it is passed over at 120 and allowed at 131.
  if (interstitialReady(0))
    chosen = 0;
  else if (now - remembered > Global::backFillAdGap && interstitialReady(1))
    chosen = 1;
  if (chosen >= 0) {
    showInterstitialOf(chosen);
    // Stored only when an ad was shown, so a failed attempt doesn't restart the wait.
    Global::lastAdDisplayTime = currentAdDisplayTime;
    return;
  }
  // Reached when no interstitial could be shown: a ready rewarded video is flagged instead, and
  // the level's buttons are switched on so that the player can go on.
  if (rewardedReady(0) || rewardedReady(1)) Global::isRewardVidAvail = true;
  GameManager* level = gm.get();
  if (!level) return;
  activate(level->retry);
  activate(level->menu);
  if (level->gameFailed && level->gameFailed->activeSelf()) {
    activate(level->failMenu);
    activate(level->failRetry);
  }
}

// Follows the same order as showInterstitialAd with network 2 in front, but leaves the level's
// buttons and the rewarded flag alone when nothing is ready.
void AdScript::showGoogleInterstetial() {
  const float now = engine().time().time;
  currentAdDisplayTime = now;
  if (interstitialReady(2)) {
    showInterstitialOf(2);
    Global::lastAdDisplayTime = currentAdDisplayTime;
  } else if (now - Global::lastAdDisplayTime > Global::backFillAdGap && interstitialReady(1)) {
    Global::lastAdDisplayTime = currentAdDisplayTime;
    showInterstitialOf(1);
  }
}

void AdScript::showAdmobInterstitial() { AdmobInterstitial(); }

// ---------------------------------------------------------------------------------------------
// Banner

void AdScript::ShowBannerAdmob() { showBannerOf(0, false, true); }
void AdScript::hideAdmobBanner() { HideBanner(); }
void AdScript::showAdmobBanner() { ShowBannerAdmob(); }
// Asking again before the banner appears moves the request to the newer frame, and still gives one
// banner.
void AdScript::invokeBanner() { bannerFrame = engine().time().frameCount; }

// ---------------------------------------------------------------------------------------------
// Rewarded videos

int AdScript::offerNetwork() const {
  if (rewardedReady(0)) return 0;
  if (rewardedReady(1)) return 1;
  return -1;
}

void AdScript::playOffer(int network) {
  showRewardedOf(network);
  // The backfill network's videos leave the level to the final outcome alone.
  if (network == 0) GameManager::gameState = GameState::Rewared_Video_Started;
}

void AdScript::startLevelOffer(bool extraBall) {
  // Chosen before any flag changes, so with no video ready the level's state stays as it was.
  const int network = offerNetwork();
  if (network < 0) return;
  hideSkipRewardBtn = extraBall;
  // Must be set before the video starts, since CompleteMethod uses it to tell a level offer from a
  // continue offer.
  continueReward = false;
  playOffer(network);
}

void AdScript::watchRewardVideo() { startLevelOffer(true); }

void AdScript::watchSkipLevelRewardVideo() {
  // Both are cleared together: with the tries still at the limit, the next pacingStep could open
  // the offer again at once.
  Global::noOfTries = 0;
  Global::isSkipActive = false;
  startLevelOffer(false);
}

void AdScript::watchContinueRewardedVideo() {
  const int network = offerNetwork();
  if (network < 0) return;
  // Counts the video as an ad, so the next paced interstitial waits its full interval from here.
  Global::lastAdDisplayTime = engine().time().time;
  continueReward = true;
  playOffer(network);
}

void AdScript::CompleteMethod(bool completed) {
  // A continue video leads to the next level whatever its outcome, and leaves gameState untouched.
  if (continueReward) {
    if (GameObject* popUp = PopUpManager::continueVideoPup.get()) popUp->setActive(false);
    Global::isContinuePopActive = false;
    loadNextLevel();
    return;
  }
  if (completed) {
    GameManager::gameState = GameState::RewardedBall;
    return;
  }
  // A ball already granted is kept if a report of an unfinished video arrives after it.
  if (GameManager::gameState != GameState::RewardedBall) GameManager::gameState = GameState::Rewared_Video_InCompleted;
}

void AdScript::loadNextLevel() {
  SceneLoader::LoadAScene(engine(), goOnFrom(Global::currentLevel));
}

// ---------------------------------------------------------------------------------------------
// Resets

void AdScript::resetData() { resetFrame = engine().time().frameCount; }

// Also drops an interstitial still waiting for the stars, so it can't appear in the next level.
// The times in Global are left alone, which keeps the spacing between ads across a reset.
void AdScript::invokeReset() {
  rewardLoaded = false;
  hasShownAdOneTime = false;
  interstitialAfterStars = false;
  hasShownReplayAd = false;
}


}  // namespace pelloran
