#include "game/services/ad_script.h"

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/core/pop_up_manager.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"
#include "platform/notifications/local_notifications.h"

namespace pelloran {

namespace {

constexpr int kLevelWithoutPacing = 301;
constexpr const char* kNotificationData = "opened from the start-up notification";

void activate(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->setActive(true);
}

}  // namespace

void AdScript::reflect(TypeInfo& type) {
  Reflector<AdScript>(type, "AdScript")
      .field("hours", &AdScript::hours)
      .field("minutes", &AdScript::minutes)
      .field("seconds", &AdScript::seconds)
      .field("gameName", &AdScript::gameName)
      .field("notificationBody", &AdScript::notificationBody)
      .operation("showInterstitialAd", &AdScript::showInterstitialAd)
      .operation("showGoogleInterstetial", &AdScript::showGoogleInterstetial)
      .operation("showAdmobInterstitial", &AdScript::showAdmobInterstitial)
      .operation("AdmobInterstitial", &AdScript::AdmobInterstitial)
      .operation("EngineAdsInterstitial", &AdScript::EngineAdsInterstitial)
      .operation("IronSourceInterstitial", &AdScript::IronSourceInterstitial)
      .operation("FacebookInterstitial", &AdScript::FacebookInterstitial)
      .operation("ApplovinInterstitial", &AdScript::ApplovinInterstitial)
      .operation("ShowAdmob_EngineAds", &AdScript::ShowAdmob_EngineAds)
      .operation("ShowEngineAds_Admob", &AdScript::ShowEngineAds_Admob)
      .operation("ShowIron_Applovin", &AdScript::ShowIron_Applovin)
      .operation("ShowFacebook_Applovin", &AdScript::ShowFacebook_Applovin)
      .operation("ShowApplovin_Admob", &AdScript::ShowApplovin_Admob)
      .operation("ShowInterstitial", &AdScript::ShowInterstitial)
      .operation("ShowBannerAdmob", &AdScript::ShowBannerAdmob)
      .operation("ShowBannerApplovin", &AdScript::ShowBannerApplovin)
      .operation("ShowBannerIronSource", &AdScript::ShowBannerIronSource)
      .operation("HideBanner", &AdScript::HideBanner)
      .operation("hideAdmobBanner", &AdScript::hideAdmobBanner)
      .operation("showAdmobBanner", &AdScript::showAdmobBanner)
      .operation("invokeBanner", &AdScript::invokeBanner)
      .operation("watchRewardVideo", &AdScript::watchRewardVideo)
      .operation("watchSkipLevelRewardVideo", &AdScript::watchSkipLevelRewardVideo)
      .operation("watchContinueRewardedVideo", &AdScript::watchContinueRewardedVideo)
      .operation("ShowRewardedVideo", &AdScript::ShowRewardedVideo)
      .operation("resetData", &AdScript::resetData)
      .operation("invokeReset", &AdScript::invokeReset)
      .operation("IncreaseCustomEvents", &AdScript::IncreaseCustomEvents);
}

void AdScript::resetStatics() {
  instance = Ref<AdScript>();
  rewardLoaded = false;
  hideSkipRewardBtn = false;
  continueReward = false;
  gm = Ref<GameManager>();
}

AdMediation& AdScript::ads() const { return ServicesHost::of(engine()).ads(); }

GameManager* AdScript::findGameManager(const Engine& engine) { return engine.findObjectOfType<GameManager>(); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void AdScript::awake() {
  if (instance) {
    // A later scene's copy goes at the end of the frame; until then it must not pace or reset.
    setEnabled(false);
    engine().destroy(gameObject());
  } else {
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
  }
  ServicesHost::of(engine()).ads().initialize();
}

void AdScript::start() {
  // Initialised here rather than on creation: it reads the store, which a level leaves closed
  // until its first frame. Still before anything is scheduled, so the cancel keeps its meaning.
  ServicesHost::of(engine()).notifications().initialize(true);
  const std::int64_t delay = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
  ServicesHost::of(engine()).notifications().schedule(gameName, notificationBody, delay, "icon_0", "icon_1",
                                                      kNotificationData);
  rewardLoaded = false;
  gm = findGameManager(engine());
  hasShownAdOneTime = false;
  hasShownReplayAd = false;
  HideBanner();
}

void AdScript::update() {
  runRequestedOnALaterFrame();
  if (!gm) gm = findGameManager(engine());
  pacingStep();
}

void AdScript::runRequestedOnALaterFrame() {
  // Frame-counted, not timed: the calls still come while the pause menu stops the game clock.
  const long frame = engine().time().frameCount;
  if (resetFrame && frame > *resetFrame) {
    resetFrame.reset();
    invokeReset();
  }
  if (bannerFrame && frame > *bannerFrame) {
    bannerFrame.reset();
    showAdmobBanner();
  }
}

bool AdScript::pacingStep() {
  if (interstitialReady(0)) rewardLoaded = true;
  if (!Global::isSkipActive && Global::noOfTries >= Global::retryCount && Global::currentLevel >= 1)
    if (rewardLoaded || interstitialReady(1)) Global::isSkipActive = true;
  if (GameScript::isGameOver) {
    GameManager* level = gm.get();
    if (!level) return false;
    gameOverStep(*level);
  }
  if (GameScript::isReplay) replayStep();
  return true;
}

void AdScript::gameOverStep(GameManager& level) {
  for (const Ref<GameObject>* o : {&level.retry, &level.menu, &level.failMenu, &level.failRetry}) activate(*o);
  if (hasShownAdOneTime) return;
  ShowBannerAdmob();
  hasShownAdOneTime = true;
  if (Global::currentLevel >= kLevelWithoutPacing) {
    showInterstitialAd();
    return;
  }
  updateAdInterval();
  currentAdDisplayTime = engine().time().time;
  if (engine().time().time - Global::lastAdDisplayTime > Global::AdInterval) showInterstitialAd();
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
  resetData();
  engine().loadScene(GameScript::sceneName);
}

void AdScript::updateAdInterval() const {
  const int level = Global::currentLevel;
  const auto in = [level](int first, int last) { return level >= first && level <= last; };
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

bool AdScript::interstitialReady(int index) const { return ads().isInterstitialAvailable(index); }

bool AdScript::rewardedReady(int index) const { return ads().isRewardedVideoAvailable(index); }

void AdScript::showInterstitialOf(int index) {
  const Ref<AdScript> self(this);
  ads().showInterstitial(index, [self, &owner = engine()](const std::string& network) {
    if (AdScript* script = self.get())
      script->InterstitialClosed(network);
    else
      owner.log().line("Interstitial closed from: " + network + " after the ad controller was gone");
  });
}

void AdScript::showInterstitialAd() {
  const float now = engine().time().time;
  currentAdDisplayTime = now;
  const float remembered = Global::lastAdDisplayTime;
  int chosen = -1;
  if (interstitialReady(0))
    chosen = 0;
  else if (now - remembered > Global::backFillAdGap && interstitialReady(1))
    chosen = 1;
  if (chosen >= 0) {
    showInterstitialOf(chosen);
    Global::lastAdDisplayTime = currentAdDisplayTime;
    return;
  }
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

void AdScript::AdmobInterstitial() {
  if (interstitialReady(0)) showInterstitialOf(0);
}
void AdScript::EngineAdsInterstitial() {
  if (interstitialReady(1)) showInterstitialOf(1);
}
void AdScript::IronSourceInterstitial() {
  if (interstitialReady(2)) showInterstitialOf(2);
}
void AdScript::FacebookInterstitial() {
  if (interstitialReady(3)) showInterstitialOf(3);
}
void AdScript::ApplovinInterstitial() {
  if (interstitialReady(4)) showInterstitialOf(4);
}

void AdScript::showFirstReady(int first, int second) {
  if (interstitialReady(first))
    showInterstitialOf(first);
  else if (interstitialReady(second))
    showInterstitialOf(second);
}

void AdScript::ShowAdmob_EngineAds() { showFirstReady(0, 1); }
void AdScript::ShowEngineAds_Admob() { showFirstReady(1, 0); }
void AdScript::ShowIron_Applovin() { showFirstReady(2, 4); }
void AdScript::ShowFacebook_Applovin() { showFirstReady(3, 4); }
void AdScript::ShowApplovin_Admob() { showFirstReady(4, 0); }

void AdScript::ShowInterstitial() { ads().showInterstitial(); }

void AdScript::InterstitialClosed(const std::string& advertiser) {
  if (!ads().debug()) return;
  const std::string line = "Interstitial closed from: " + advertiser + " -> Resume Game ";
  engine().log().line(line);
  ads().screenLog(line);
}

// ---------------------------------------------------------------------------------------------
// Banner

void AdScript::showBannerOf(int index, bool top, bool smart) {
  if (!ads().isBannerAvailable(index)) return;
  ads().showBanner(index, top ? BannerPosition::Top : BannerPosition::Bottom,
                   smart ? BannerType::Smart : BannerType::Standard);
}

void AdScript::ShowBannerAdmob() { showBannerOf(0, false, true); }
void AdScript::ShowBannerApplovin() { showBannerOf(1, true, false); }
void AdScript::ShowBannerIronSource() { showBannerOf(2, true, false); }
void AdScript::HideBanner() { ads().hideBanner(); }
void AdScript::hideAdmobBanner() { HideBanner(); }
void AdScript::showAdmobBanner() { ShowBannerAdmob(); }
void AdScript::invokeBanner() { bannerFrame = engine().time().frameCount; }

// ---------------------------------------------------------------------------------------------
// Rewarded videos

int AdScript::offerNetwork() const {
  if (rewardedReady(0)) return 0;
  if (rewardedReady(1)) return 1;
  return -1;
}

void AdScript::showRewardedOf(int index) {
  const Ref<AdScript> self(this);
  ads().showRewardedVideo(index, [self, scene = engine().activeSceneName(), &owner = engine()](bool completed) {
    AdScript* script = self.get();
    if (!script) {
      owner.log().line("Rewarded video ended after the ad controller was gone");
    } else if (owner.activeSceneName() != scene) {
      // Its reward belonged to a level that is no longer there.
      owner.log().line("Rewarded video ended after its scene " + scene + " closed; nothing granted");
    } else {
      script->CompleteMethod(completed);
    }
  });
}

void AdScript::playOffer(int network) {
  showRewardedOf(network);
  // The backfill network's videos leave the level to the final outcome alone.
  if (network == 0) GameManager::gameState = GameState::Rewared_Video_Started;
}

void AdScript::startLevelOffer(bool extraBall) {
  const int network = offerNetwork();
  if (network < 0) return;
  hideSkipRewardBtn = extraBall;
  continueReward = false;
  playOffer(network);
}

void AdScript::watchRewardVideo() { startLevelOffer(true); }

void AdScript::watchSkipLevelRewardVideo() {
  Global::noOfTries = 0;
  Global::isSkipActive = false;
  startLevelOffer(false);
}

void AdScript::watchContinueRewardedVideo() {
  const int network = offerNetwork();
  if (network < 0) return;
  Global::lastAdDisplayTime = engine().time().time;
  continueReward = true;
  playOffer(network);
}

void AdScript::ShowRewardedVideo() {
  for (int index = 0; index < 5; ++index)
    if (rewardedReady(index)) {
      showRewardedOf(index);
      return;
    }
}

void AdScript::CompleteMethod(bool completed) {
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
  if (GameManager::gameState != GameState::RewardedBall) GameManager::gameState = GameState::Rewared_Video_InCompleted;
}

void AdScript::loadNextLevel() { engine().loadScene(levelSceneName(successorLevel(Global::currentLevel))); }

// ---------------------------------------------------------------------------------------------
// Resets and the rating prompt

void AdScript::resetData() { resetFrame = engine().time().frameCount; }

void AdScript::invokeReset() {
  rewardLoaded = false;
  hasShownAdOneTime = false;
  hasShownReplayAd = false;
}

void AdScript::IncreaseCustomEvents() { ServicesHost::of(engine()).rating().IncreaseCustomEvents(); }

}  // namespace pelloran
