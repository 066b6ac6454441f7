#pragma once

#include <optional>

#include "engine/core/object.h"
#include "game/services/ad_buttons.h"

namespace pelloran {

struct TypeInfo;
class GameManager;

/// The long-lived advertising controller: end-of-level interstitial pacing by level band with
/// a backfill network, the banner, the three rewarded-video offers (extra ball, skip level,
/// continue) and the start-up notification.
class AdScript : public AdButtons {
 public:
  static void reflect(TypeInfo& type);

  /// The one live controller, or empty.
  static inline Ref<AdScript> instance;
  /// An interstitial of the first network (its video, with ads off) has been seen ready since
  /// the last reset.
  static inline bool rewardLoaded = false;
  /// The running rewarded video is the extra-ball offer (true) or the skip-level offer (false).
  static inline bool hideSkipRewardBtn = false;
  /// The running rewarded video is the "continue" offer.
  static inline bool continueReward = false;
  /// The current level's controller; found again whenever it is gone.
  static inline Ref<GameManager> gm;

  /// The end-of-level decision has been taken for this level.
  bool hasShownAdOneTime = false;
  /// The end-of-level interstitial is due, shown once the cleared panel's stars have landed.
  bool interstitialAfterStars = false;
  /// The replay request has been handled for this level.
  bool hasShownReplayAd = false;
  /// Game clock at the latest pacing decision.
  float currentAdDisplayTime = 0.0f;

  // Interstitials beyond the shared ones.
  void showInterstitialAd();
  void showGoogleInterstetial();
  void showAdmobInterstitial();

  // Banner beyond the shared ones.
  void ShowBannerAdmob();
  void hideAdmobBanner();
  void showAdmobBanner();
  /// showAdmobBanner on the next frame.
  void invokeBanner();

  // Rewarded offers.
  void watchRewardVideo();
  void watchSkipLevelRewardVideo();
  void watchContinueRewardedVideo();
  void CompleteMethod(bool completed) override;

  /// invokeReset on the next frame.
  void resetData();
  void invokeReset();

  /// The scene's level controller, when there is one.
  static GameManager* findGameManager(const Engine& engine);

  /// Network `index` has an ad that makes an offer worth showing.
  bool offerAdReady(int index) const;

  void awake() override;
  void start() override;
  void update() override;

 private:
  /// The rewarded network an offer uses: 0, else 1, else -1.
  int offerNetwork() const;
  void playOffer(int network);
  /// The extra-ball (true) or skip-level offer.
  void startLevelOffer(bool extraBall);
  void updateAdInterval() const;
  void pacingStep();
  void gameOverStep(GameManager& level);
  void showInterstitialOnceStarsLanded(const GameManager& level);
  void replayStep();
  void loadNextLevel();
  void runRequestedOnALaterFrame();

  /// Frames on which resetData and invokeBanner were asked for.
  std::optional<long> resetFrame;
  std::optional<long> bannerFrame;
};

}  // namespace pelloran
