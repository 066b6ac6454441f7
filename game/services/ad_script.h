#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AdMediation;
class GameManager;

/// The long-lived advertising controller: end-of-level interstitial pacing by level band with
/// a backfill network, the banner, the three rewarded-video offers (extra ball, skip level,
/// continue) and the start-up notification.
class AdScript : public Component {
 public:
  static void reflect(TypeInfo& type);
  /// Forgets the controller in use and clears the offer flags (tests only).
  static void resetStatics();

  /// The one live controller, or empty.
  static inline Ref<AdScript> instance;
  /// An interstitial of the first network has been seen ready since the last reset.
  static inline bool rewardLoaded = false;
  /// The running rewarded video is the extra-ball offer (true) or the skip-level offer (false).
  static inline bool hideSkipRewardBtn = false;
  /// The running rewarded video is the "continue" offer.
  static inline bool continueReward = false;
  /// The current level's controller; found again whenever it is gone.
  static inline Ref<GameManager> gm;

  /// Start-up notification: delay, title and text.
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  std::string gameName;
  std::string notificationBody;
  /// The end-of-level decision has been taken for this level.
  bool hasShownAdOneTime = false;
  /// The replay request has been handled for this level.
  bool hasShownReplayAd = false;
  /// Game clock at the latest pacing decision.
  float currentAdDisplayTime = 0.0f;

  // Interstitials.
  void showInterstitialAd();
  void showGoogleInterstetial();
  void showAdmobInterstitial();
  void AdmobInterstitial();
  void EngineAdsInterstitial();
  void IronSourceInterstitial();
  void FacebookInterstitial();
  void ApplovinInterstitial();
  void ShowAdmob_EngineAds();
  void ShowEngineAds_Admob();
  void ShowIron_Applovin();
  void ShowFacebook_Applovin();
  void ShowApplovin_Admob();
  /// The package's own pick, with no closed callback.
  void ShowInterstitial();

  // Banner.
  void ShowBannerAdmob();
  void ShowBannerApplovin();
  void ShowBannerIronSource();
  void HideBanner();
  void hideAdmobBanner();
  void showAdmobBanner();
  /// showAdmobBanner on the next frame.
  void invokeBanner();

  // Rewarded videos.
  void watchRewardVideo();
  void watchSkipLevelRewardVideo();
  void watchContinueRewardedVideo();
  /// The first ready rewarded network of all five, changing no flag.
  void ShowRewardedVideo();
  /// A rewarded video's outcome.
  void CompleteMethod(bool completed);
  /// Closed callback of every interstitial shown from here.
  void InterstitialClosed(const std::string& advertiser);

  /// invokeReset on the next frame.
  void resetData();
  void invokeReset();
  /// One custom event towards the rating prompt.
  void IncreaseCustomEvents();

  /// The scene's level controller, when there is one.
  static GameManager* findGameManager(const Engine& engine);

  void awake() override;
  void start() override;
  void update() override;

 private:
  AdMediation& ads() const;
  bool interstitialReady(int index) const;
  bool rewardedReady(int index) const;
  void showInterstitialOf(int index);
  void showFirstReady(int first, int second);
  void showBannerOf(int index, bool top, bool smart);
  void showRewardedOf(int index);
  /// The rewarded network an offer uses: 0, else 1, else -1.
  int offerNetwork() const;
  void playOffer(int network);
  /// The extra-ball (true) or skip-level offer.
  void startLevelOffer(bool extraBall);
  void updateAdInterval() const;
  bool pacingStep();
  void gameOverStep(GameManager& level);
  void replayStep();
  void loadNextLevel();
  void runRequestedOnALaterFrame();

  /// Frames on which resetData and invokeBanner were asked for.
  std::optional<long> resetFrame;
  std::optional<long> bannerFrame;
};

}  // namespace pelloran
