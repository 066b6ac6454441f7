/*
 * Builds the rating dialog once, hidden, and then lets the prompt decide when it is seen. Each
 * answer button only passes its choice to the prompt; present() copies dialogShown() to the
 * canvas, so a click changes the screen at the next present() and not in the click itself.
 */
#include "game/services/rate_dialog_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/services/service_ui.h"
#include "game/text/rate_prompt_texts.h"
#include "platform/rating/rate_prompt.h"

namespace pelloran {

namespace {
// Above the 1150 of the game services canvas, so the prompt covers that screen if both are open.
constexpr int kDialogOrder = 1200;
// Wide enough for the longest of the thirteen languages' button texts on one line.
constexpr Vec2 kButtonSize{290.0f, 70.0f};
// Buttons 290 wide set 305 apart leave gaps of 15. The outer edges reach 305 + 145 = 450, inside
// the card's half width of 515.
constexpr float kButtonSpacing = 305.0f;
}  // namespace

RateDialogView::RateDialogView(GameObject& parent, RatePrompt& ratePrompt,
                               CatalogueLanguage language)
    : prompt(ratePrompt) {
  GameObject& root = service_ui::canvas(parent, "Rate prompt", kDialogOrder);
  GameObject& shade = service_ui::fill(root, "Shade", Color{0.0f, 0.0f, 0.0f, 0.6f});
  GameObject& card = service_ui::block(shade, "Card", Vec2(0.0f), Vec2(1030.0f, 460.0f),
                                       service_ui::kWhite, "panel.svg");
  service_ui::label(card, "Title", Vec2(0.0f, 135.0f), Vec2(880.0f, 90.0f),
                    std::string(ratePromptTitleText(language)), 40, service_ui::kInk);
  // Five stars at x = -140, -70, 0, 70 and 140, which centres the line on the card.
  for (int i = 0; i < 5; ++i)
    service_ui::block(card, "Star", Vec2(-140.0f + 70.0f * static_cast<float>(i), 55.0f),
                      Vec2(60.0f, 60.0f), service_ui::kWhite, "star_filled.svg");
  service_ui::label(card, "Text", Vec2(0.0f, -20.0f), Vec2(880.0f, 60.0f),
                    std::string(ratePromptBodyText(language)), 24, service_ui::kAccent);
  // Read from the right, the first answer, "rate now", stands on the right.
  const float first = readsRightToLeft(language) ? kButtonSpacing : -kButtonSpacing;
  // The three listeners capture this view, so it must stay at the same address as long as the
  // buttons exist.
  service_ui::button(card, "Rate now", Vec2(first, -110.0f), kButtonSize,
                     std::string(rateNowText(language)),
                     [this] { prompt.choose(RateChoice::RateNow); });
  service_ui::button(card, "Later", Vec2(0.0f, -110.0f), kButtonSize,
                     std::string(rateLaterText(language)),
                     [this] { prompt.choose(RateChoice::Later); });
  // The negated offset puts this answer opposite the first one: at 305 when that stands at -305,
  // and the other way round.
  service_ui::button(card, "Never", Vec2(-first, -110.0f), kButtonSize,
                     std::string(rateNeverText(language)),
                     [this] { prompt.choose(RateChoice::Never); });
  dialog = &root;
  root.setActive(false);
}

void RateDialogView::present() {
  GameObject* root = dialog.get();
  // Calls setActive() only when the two states differ, so running this each frame costs no
  // repeated switching.
  if (root && root->activeSelf() != prompt.dialogShown()) root->setActive(prompt.dialogShown());
}

}  // namespace pelloran
