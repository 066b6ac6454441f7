#pragma once

#include "engine/core/object.h"
#include "game/text/catalogue_language.h"

namespace pelloran {

class AdMediation;
class GameObject;
class UIImage;
class UILabel;

/// Draws the mediation package's house ads over the game: the interstitial with its
/// promotion card and late close button, the rewarded video with its countdown, the banner
/// strip, and (with the debug flag) the log panel that names the serving network. The player
/// reads them in `language`; the debug log stays in English, as the game's other logs do.
class AdOverlayView {
 public:
  /// Builds the hidden ad screens under `parent` (a persistent object).
  AdOverlayView(GameObject& parent, AdMediation& ads, CatalogueLanguage language);
  /// Shows what the package has on screen now.
  void present();

 private:
  void buildInterstitial(GameObject& root);
  void buildRewarded(GameObject& root);
  void buildBanner(GameObject& root);
  void presentInterstitial();
  void presentRewarded();
  void presentBanner();
  void presentDebugLog();

  AdMediation& ads;
  CatalogueLanguage language;
  Ref<GameObject> interstitial;
  Ref<GameObject> interstitialClose;
  Ref<UILabel> interstitialWait;
  Ref<UIImage> promotionSky;
  Ref<UIImage> promotionFar;
  Ref<UILabel> promotionTitle;
  Ref<UILabel> promotionText;
  Ref<GameObject> rewarded;
  Ref<UILabel> rewardedCountdown;
  Ref<UIImage> rewardedProgress;
  Ref<GameObject> rewardedBall;
  Ref<GameObject> banner;
  Ref<GameObject> bannerStrip;
  Ref<GameObject> debugPanel;
  Ref<UILabel> debugText;
  /// Which world the next interstitial promotes.
  int promotion = 0;
  bool interstitialOnScreen = false;
  bool rewardedOnScreen = false;
  /// The seconds the overlay's countdown shows, -1 before the first.
  int shownSeconds = -1;
};

}  // namespace pelloran
