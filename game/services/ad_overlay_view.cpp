/*
 * Builds the ad screens once, hidden, and afterwards copies the mediation package's current
 * overlay, banner and debug log into them each time present() is called. The view decides nothing
 * about when an ad starts or ends: it reads the package's state, and its close buttons report back
 * through closeOverlay(). The interstitial and the rewarded video read the same overlay, told
 * apart by its format, and share one countdown memory, shownSeconds. The widgets are held as
 * references that are tested before use, so a destroyed one is passed over.
 */
#include "game/services/ad_overlay_view.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/services/service_ui.h"
#include "game/text/ad_overlay_texts.h"
#include "platform/ads/ad_mediation.h"

namespace pelloran {

namespace {

// The banner has the lowest order and the debug log the highest, so that a full-screen ad covers
// the strip while the log stays readable over both.
constexpr int kBannerOrder = 900;
constexpr int kOverlayOrder = 1000;
constexpr int kDebugOrder = 1100;
// Shared by both close buttons and the interstitial's countdown: the number stands exactly where
// the button will appear.
constexpr Vec2 kCloseAt{585.0f, 305.0f};
constexpr Vec2 kCloseSize{80.0f, 80.0f};
// One width for the video's pictures, its track and the progress bar, so that a full bar ends
// where the track does.
constexpr float kVideoWidth = 1000.0f;

/// The pictures of the game's own promotions (its worlds and its level selection), in the
/// order of their texts.
struct PromotionArt {
  const char* sky;
  const char* far;
};
// Indexed by the same number as the promotion texts, so the rows must stay in step with them.
// Raising kPromotionCount without adding a row here still compiles, but leaves null picture names.
constexpr PromotionArt kPromotionArt[kPromotionCount] = {
    {"bg_desert_sky.svg", "bg_desert_far.svg"},
    {"bg_snow_sky.svg", "bg_snow_far.svg"},
    {"bg_forest_sky.svg", "bg_forest_far.svg"},
};

// Accepts an empty reference, and touches the object only when its state differs, so repeated
// calls from present() don't activate it again.
void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace

// The package is kept by reference and must outlive the view. The close buttons capture `this`, so
// the view must also stay at its address for as long as its screens can be pressed.
AdOverlayView::AdOverlayView(GameObject& parent, AdMediation& mediation, CatalogueLanguage shownLanguage)
    : ads(mediation), language(shownLanguage) {
  // The banner needs a canvas to itself, because buildBanner switches the whole canvas off; the
  // two overlays can share one, as each hides its own screen.
  buildBanner(service_ui::canvas(parent, "Ad banner", kBannerOrder));
  GameObject& overlays = service_ui::canvas(parent, "Ad overlay", kOverlayOrder);
  buildInterstitial(overlays);
  buildRewarded(overlays);
  GameObject& debug = service_ui::canvas(parent, "Ad debug log", kDebugOrder);
  debugPanel = &service_ui::block(debug, "Panel", Vec2(-400.0f, -150.0f), Vec2(460.0f, 380.0f), service_ui::kShade);
  debugText = &service_ui::label(*debugPanel, "Lines", Vec2(0.0f), Vec2(440.0f, 360.0f), "", 15, service_ui::kWhite,
                                 TextAlignment::LowerLeft);
  setShown(debugPanel, false);
}

// Lays out the parts that stay the same. The pictures, title and text are left blank for
// presentInterstitial, which fills them when an ad opens.
void AdOverlayView::buildInterstitial(GameObject& root) {
  GameObject& screen = service_ui::fill(root, "Interstitial", service_ui::kShade);
  interstitial = &screen;
  GameObject& tag = service_ui::label(screen, "Ad tag", Vec2(-540.0f, 320.0f), Vec2(180.0f, 50.0f),
                                      std::string(adTagText(language)), 22, service_ui::kWhite)
                        .gameObject();
  GameObject& card = service_ui::block(screen, "Card", Vec2(0.0f, -10.0f), Vec2(820.0f, 560.0f), service_ui::kCard);
  promotionSky = service_ui::block(card, "Sky", Vec2(0.0f, 80.0f), Vec2(760.0f, 340.0f), service_ui::kWhite)
                     .getComponent<UIImage>();
  promotionFar = service_ui::block(card, "Hills", Vec2(0.0f, 80.0f), Vec2(760.0f, 340.0f), service_ui::kWhite)
                     .getComponent<UIImage>();
  // The worlds' art keeps its proportions: a stretched sky draws an egg of a sun.
  promotionSky->coverRect = true;
  promotionFar->coverRect = true;
  service_ui::block(card, "Ball", Vec2(-250.0f, 40.0f), Vec2(90.0f, 90.0f), service_ui::kWhite, "ball.svg");
  service_ui::block(card, "Bottle", Vec2(250.0f, 60.0f), Vec2(60.0f, 150.0f), service_ui::kWhite, "bottle_green.svg");
  // Room for the tallest line of the thirteen languages' fonts (Arabic's).
  promotionTitle = &service_ui::label(card, "Title", Vec2(0.0f, -130.0f), Vec2(760.0f, 90.0f), "", 40, service_ui::kInk);
  promotionText = &service_ui::label(card, "Text", Vec2(0.0f, -225.0f), Vec2(720.0f, 100.0f), "", 24,
                                     service_ui::kAccent);
  interstitialWait =
      &service_ui::label(screen, "Wait", kCloseAt, kCloseSize, "", 30, service_ui::kWhite, TextAlignment::MiddleCenter);
  GameObject& close = service_ui::block(screen, "Close", kCloseAt, kCloseSize, service_ui::kWhite, "button_close.svg");
  close.getComponent<UIImage>()->raycastTarget = true;
  // The press doesn't hide the screen itself. It disappears at the next present(), once the
  // package no longer reports the overlay.
  close.addComponent<UIButton>().addClickListener([this] { ads.closeOverlay(); });
  interstitialClose = &close;
  // Read from the right, the tag opens the screen and the close button ends it on the left.
  if (readsRightToLeft(language)) {
    // The countdown and the button share a place, so they have to be mirrored together; the
    // centred card stays as it is.
    service_ui::mirror(tag);
    service_ui::mirror(interstitialWait->gameObject());
    service_ui::mirror(close);
  }
  screen.setActive(false);
}

// Unlike the interstitial's, this close button is never switched by the present step, so it is
// there for as long as the video screen is.
void AdOverlayView::buildRewarded(GameObject& root) {
  GameObject& screen = service_ui::fill(root, "Rewarded video", Color{0.0f, 0.0f, 0.0f, 1.0f});
  rewarded = &screen;
  for (const auto& [name, art] : {std::pair{"Sky", "bg_forest_sky.svg"}, std::pair{"Hills", "bg_forest_mid.svg"}})
    service_ui::block(screen, name, Vec2(0.0f, 20.0f), Vec2(kVideoWidth, 560.0f), service_ui::kWhite, art)
        .getComponent<UIImage>()
        ->coverRect = true;
  rewardedBall = &service_ui::block(screen, "Ball", Vec2(-400.0f, -100.0f), Vec2(80.0f, 80.0f), service_ui::kWhite,
                                    "ball.svg");
  service_ui::block(screen, "Bottles", Vec2(380.0f, -130.0f), Vec2(70.0f, 170.0f), service_ui::kWhite,
                    "bottle_brown.svg");
  service_ui::block(screen, "Track", Vec2(0.0f, -300.0f), Vec2(kVideoWidth, 14.0f), Color{0.3f, 0.3f, 0.3f, 1.0f});
  GameObject& bar = service_ui::block(screen, "Progress", Vec2(0.0f, -300.0f), Vec2(kVideoWidth, 14.0f),
                                      service_ui::kAccent);
  rewardedProgress = bar.getComponent<UIImage>();
  // The bar has the track's full size from the start and is uncovered by its fill amount, so
  // progress never changes its rectangle.
  rewardedProgress->filled = true;
  rewardedProgress->fillMethod = FillMethod::Horizontal;
  rewardedCountdown = &service_ui::label(screen, "Countdown", Vec2(-420.0f, 325.0f), Vec2(400.0f, 60.0f), "", 26,
                                         service_ui::kWhite, TextAlignment::MiddleLeft);
  GameObject& close = service_ui::block(screen, "Close", kCloseAt, kCloseSize, service_ui::kWhite, "button_close.svg");
  close.getComponent<UIImage>()->raycastTarget = true;
  close.addComponent<UIButton>().addClickListener([this] { ads.closeOverlay(); });
  // Just the countdown and the close button change sides; the ball and the progress bar run from
  // left to right in each language.
  if (readsRightToLeft(language)) {
    service_ui::mirror(rewardedCountdown->gameObject());
    service_ui::mirror(close);
  }
  screen.setActive(false);
}

void AdOverlayView::buildBanner(GameObject& root) {
  GameObject& strip = root.engine().createObject("Banner", &root);
  UIRect& rect = strip.addComponent<UIRect>();
  // A starting place at the bottom centre. The strip has no size yet: presentBanner sets it, with
  // the final anchors, when a banner is shown.
  rect.anchorMin = Vec2(0.5f, 0.0f);
  rect.anchorMax = Vec2(0.5f, 0.0f);
  rect.pivot = Vec2(0.5f, 0.0f);
  strip.addComponent<UIImage>().color = service_ui::kCard;
  GameObject& ball =
      service_ui::block(strip, "Ball", Vec2(-270.0f, 0.0f), Vec2(44.0f, 44.0f), service_ui::kWhite, "ball.svg");
  GameObject& text = service_ui::label(strip, "Text", Vec2(25.0f, 0.0f), Vec2(530.0f, 56.0f),
                                       std::string(bannerText(language)), 22, service_ui::kInk)
                         .gameObject();
  if (readsRightToLeft(language)) {
    service_ui::mirror(ball);
    service_ui::mirror(text);
  }
  // Keeps the canvas, not the strip, as the object to show and hide; the strip is kept separately
  // for its placement.
  banner = &root;
  bannerStrip = &strip;
  root.setActive(false);
}

// The interstitial comes before the rewarded video and both may reset shownSeconds. When a video
// gives way to an interstitial within one call, the second reset merely makes the countdown be
// written once more at the next call.
void AdOverlayView::present() {
  presentInterstitial();
  presentRewarded();
  presentBanner();
  presentDebugLog();
}

void AdOverlayView::presentInterstitial() {
  const std::optional<AdOverlay>& overlay = ads.overlay();
  const bool on = overlay && overlay->format == AdFormat::Interstitial;
  // Runs once per ad, on the change from hidden to shown. The index moves on straight away: an ad
  // opened at 0 shows the desert and leaves 1, so the next one shows the snow, and the modulo
  // returns to 0 after the last.
  if (on && !interstitialOnScreen) {
    const PromotionArt& art = kPromotionArt[promotion];
    if (promotionSky) promotionSky->sprite = art.sky;
    if (promotionFar) promotionFar->sprite = art.far;
    if (promotionTitle) promotionTitle->setText(std::string(promotionTitleText(language, promotion)));
    if (promotionText) promotionText->setText(std::string(promotionBodyText(language, promotion)));
    promotion = (promotion + 1) % kPromotionCount;
  }
  // No countdown reads -1, so the label is written again at the start of an ad even if the last
  // one ended on the same number.
  if (on != interstitialOnScreen) shownSeconds = -1;
  interstitialOnScreen = on;
  setShown(interstitial, on);
  if (!on) return;
  setShown(interstitialClose, overlay->closable());
  // Once the ad can be closed the count is taken as 0 and the label emptied, which clears the
  // place for the button. With 3 seconds left and no closing yet, it reads "3".
  const int left = overlay->closable() ? 0 : overlay->secondsLeft();
  if (left == shownSeconds) return;
  shownSeconds = left;
  if (UILabel* wait = interstitialWait.get()) wait->setText(left > 0 ? std::to_string(left) : "");
}

void AdOverlayView::presentRewarded() {
  const std::optional<AdOverlay>& overlay = ads.overlay();
  const bool on = overlay && overlay->format == AdFormat::Rewarded;
  if (on != rewardedOnScreen) shownSeconds = -1;
  rewardedOnScreen = on;
  setShown(rewarded, on);
  if (!on) return;
  // A duration of zero counts as finished instead of being divided by, and an elapsed time past
  // the end is held at 1. For example, 15 of 30 seconds gives 0.5.
  const float progress = overlay->duration > 0.0f ? std::min(1.0f, overlay->elapsed / overlay->duration) : 1.0f;
  if (UIImage* bar = rewardedProgress.get()) bar->setFillAmount(progress);
  // The ball crosses from x -400 to 320 on an arc that starts and ends at y -100. Halfway, at 0.5,
  // it is at x -40 and its highest point, y -35, since 260 × 0.5 × 0.5 is 65.
  if (UIRect* ball = rewardedBall ? rewardedBall->getComponent<UIRect>() : nullptr)
    ball->anchoredPosition = Vec2(-400.0f + 720.0f * progress, -100.0f + 260.0f * progress * (1.0f - progress));
  // Texts change once a second, so the label is rebuilt only then.
  if (overlay->secondsLeft() == shownSeconds) return;
  shownSeconds = overlay->secondsLeft();
  if (UILabel* countdown = rewardedCountdown.get())
    countdown->setText(rewardCountdownText(language, shownSeconds));
}

void AdOverlayView::presentBanner() {
  const std::optional<AdBanner>& shown = ads.banner();
  setShown(banner, shown.has_value());
  UIRect* rect = shown && bannerStrip ? bannerStrip->getComponent<UIRect>() : nullptr;
  if (!rect) return;
  // Anchors and pivot take the same y, 1 for the top and 0 for the bottom, so the strip lies
  // against that edge and extends into the screen.
  const bool top = shown->position == BannerPosition::Top;
  const float y = top ? 1.0f : 0.0f;
  rect->anchorMin = Vec2(shown->type == BannerType::Smart ? 0.0f : 0.5f, y);
  rect->anchorMax = Vec2(shown->type == BannerType::Smart ? 1.0f : 0.5f, y);
  rect->pivot = Vec2(0.5f, y);
  // The smart banner's anchors already span the full width, so its width is given as 0 extra; the
  // other types have both anchors at the centre and need their real width of 640.
  rect->sizeDelta = shown->type == BannerType::Smart ? Vec2(0.0f, 70.0f) : Vec2(640.0f, 60.0f);
}

void AdOverlayView::presentDebugLog() {
  setShown(debugPanel, ads.debug());
  UILabel* text = debugText.get();
  if (!ads.debug() || !text) return;
  std::string lines;
  for (const std::string& line : ads.screenLogLines()) lines += line + "\n";
  // The lines are joined on each call while the panel is on, but the label is rebuilt only when
  // the result has changed.
  if (text->text != lines) text->setText(std::move(lines));
}

}  // namespace pelloran
