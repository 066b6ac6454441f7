#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;

/// The long-lived advertising controller: pacing, banner and the rewarded-video offers.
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

  /// A banner is on screen.
  bool bannerShown = false;

  /// Takes the banner off the screen.
  void hideAdmobBanner();

  /// The first copy becomes the instance and survives scene loads; later copies remove themselves.
  void awake() override;
};

}  // namespace pelloran
