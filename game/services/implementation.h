#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pelloran {

struct TypeInfo;
class AdMediation;
class UIButton;
class UILabel;

/// The ad demonstration panel: the package's own interstitial, rewarded video and banner on
/// buttons that can be pressed only while an ad is available, and coins for every video
/// watched to the end.
class Implementation : public Component {
 public:
  static void reflect(TypeInfo& type);

  int coins = 0;
  Ref<UILabel> coinsText;
  Ref<UIButton> intersttialButton;
  Ref<UIButton> rewardedButton;

  void ShawBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
  /// Network 0's interstitial without asking whether it is ready.
  void admobInit();
  /// 100 coins for a video watched to the end.
  void CompleteMethod(bool completed);
  void InterstitialClosed(const std::string& advertiser);

  void awake() override;
  void start() override;
  void update() override;

 private:
  AdMediation& ads() const;
  void showCoins();
};

}  // namespace pelloran
