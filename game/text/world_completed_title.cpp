#include "game/text/world_completed_title.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/text/label_adjustments.h"
#include "game/text/text_localization.h"

namespace pelloran {

namespace {
// Panel design pixels from its centre. Three lines at size 25 fill the panel's inside from its
// top frame down to the stars, so the number moves up onto the frame, in the frame's light
// lettering: the two never meet. A label grows its text for larger text sizes only as far as its
// rectangle holds it, and these rectangles hold their text at 100 %, so 150 % keeps them apart too.
constexpr Vec2 kTitleCentre{0.0f, 112.0f};
constexpr Vec2 kTitleRoom{500.0f, 108.0f};
constexpr Vec2 kNumberCentre{0.0f, 191.0f};
constexpr Vec2 kNumberRoom{200.0f, 32.0f};
constexpr Color kNumberOnFrame{1.0f, 0.95f, 0.82f, 1.0f};

void place(GameObject& o, Vec2 centre, Vec2 size) {
  UIRect* rect = o.getComponent<UIRect>();
  if (!rect) return;
  rect->anchoredPosition = centre;
  rect->sizeDelta = size;
}
}  // namespace

void layOutWorldCompletedTitle(UILabel& title, UILabel* number) {
  applyLabelAdjustment(title, worldCompletedTitleAdjustment());
  place(title.gameObject(), kTitleCentre, kTitleRoom);
  if (!number) return;
  place(number->gameObject(), kNumberCentre, kNumberRoom);
  number->color = kNumberOnFrame;
}

}  // namespace pelloran
