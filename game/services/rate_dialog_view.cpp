#include "game/services/rate_dialog_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/services/service_ui.h"
#include "platform/rating/rate_prompt.h"

namespace pelloran {

namespace {
constexpr int kDialogOrder = 1200;
constexpr Vec2 kButtonSize{200.0f, 70.0f};
}  // namespace

RateDialogView::RateDialogView(GameObject& parent, RatePrompt& ratePrompt) : prompt(ratePrompt) {
  GameObject& root = service_ui::canvas(parent, "Rate prompt", kDialogOrder);
  GameObject& shade = service_ui::fill(root, "Shade", Color{0.0f, 0.0f, 0.0f, 0.6f});
  GameObject& card = service_ui::block(shade, "Card", Vec2(0.0f), Vec2(760.0f, 460.0f), service_ui::kWhite, "panel.svg");
  service_ui::label(card, "Title", Vec2(0.0f, 130.0f), Vec2(640.0f, 60.0f), "Enjoying Pelloran?", 40, service_ui::kInk);
  for (int i = 0; i < 5; ++i)
    service_ui::block(card, "Star", Vec2(-140.0f + 70.0f * static_cast<float>(i), 55.0f), Vec2(60.0f, 60.0f),
                      service_ui::kWhite, "star_filled.svg");
  service_ui::label(card, "Text", Vec2(0.0f, -20.0f), Vec2(640.0f, 60.0f),
                    "A rating helps other players find the game.", 24, service_ui::kAccent);
  service_ui::button(card, "Rate now", Vec2(-220.0f, -110.0f), kButtonSize, "rate now",
                     [this] { prompt.choose(RateChoice::RateNow); });
  service_ui::button(card, "Later", Vec2(0.0f, -110.0f), kButtonSize, "later", [this] { prompt.choose(RateChoice::Later); });
  service_ui::button(card, "Never", Vec2(220.0f, -110.0f), kButtonSize, "never", [this] { prompt.choose(RateChoice::Never); });
  dialog = &root;
  root.setActive(false);
}

void RateDialogView::present() {
  GameObject* root = dialog.get();
  if (root && root->activeSelf() != prompt.dialogShown()) root->setActive(prompt.dialogShown());
}

}  // namespace pelloran
