/*
 * Connects a panel's buttons and coin label to the ad mediation owned by the shared services host.
 * awake() initializes the mediation, update() keeps two buttons in step with what is available,
 * and the operations registered in reflect() start or hide ads. A rewarded video reports back
 * through a callback to CompleteMethod(), which changes the coins and redraws the label.
 */
#include "game/services/implementation.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/services/ad_buttons.h"
#include "game/services/services_host.h"
#include "platform/ads/ad_mediation.h"

namespace pelloran {

namespace {
constexpr int kCoinsPerVideo = 100;
}  // namespace

void Implementation::reflect(TypeInfo& type) {
  // The registered strings are separate from the C++ names, so renaming a member leaves its
  // string, such as "ShawBanner" or "intersttialButton", unchanged.
  Reflector<Implementation>(type, "Implementation")
      .field("coins", &Implementation::coins)
      .field("coinsText", &Implementation::coinsText)
      .field("intersttialButton", &Implementation::intersttialButton)
      .field("rewardedButton", &Implementation::rewardedButton)
      .operation("ShawBanner", &Implementation::ShawBanner)
      .operation("HideBanner", &Implementation::HideBanner)
      .operation("ShowInterstitial", &Implementation::ShowInterstitial)
      .operation("ShowRewardedVideo", &Implementation::ShowRewardedVideo)
      .operation("admobInit", &Implementation::admobInit);
}

// Asks the host on every call; the first call may be the one that creates it.
AdMediation& Implementation::ads() const { return ServicesHost::of(engine()).ads(); }

void Implementation::awake() { ads().initialize(); }

void Implementation::start() { showCoins(); }

void Implementation::update() {
  // Availability is polled each frame, and a button that is not set is skipped.
  if (UIButton* button = intersttialButton.get()) button->interactable = ads().isInterstitialAvailable();
  if (UIButton* button = rewardedButton.get()) button->interactable = ads().isRewardedVideoAvailable();
}

void Implementation::ShawBanner() { ads().showBanner(BannerPosition::Bottom, BannerType::Smart); }

void Implementation::HideBanner() { ads().hideBanner(); }

void Implementation::ShowInterstitial() { ads().showInterstitial(); }

void Implementation::ShowRewardedVideo() {
  // The callback can run after this panel is gone, so it holds a reference it can test instead of
  // a bare pointer.
  const Ref<Implementation> self(this);
  ads().showRewardedVideo([self](bool completed) {
    if (Implementation* panel = self.get()) panel->CompleteMethod(completed);
  });
}

void Implementation::admobInit() {
  const Ref<Implementation> self(this);
  ads().showInterstitial(0, [self](const std::string& network) {
    if (Implementation* panel = self.get()) panel->InterstitialClosed(network);
  });
}

void Implementation::CompleteMethod(bool completed) {
  // A video broken off adds nothing: 200 coins become 300 only when completed is true.
  if (completed) coins += kCoinsPerVideo;
  showCoins();
}

void Implementation::InterstitialClosed(const std::string& advertiser) {
  logInterstitialClosed(engine(), ads(), advertiser);
}

void Implementation::showCoins() {
  if (UILabel* label = coinsText.get()) label->setText(std::to_string(coins));
}

}  // namespace pelloran
