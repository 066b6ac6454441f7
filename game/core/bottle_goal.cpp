/*
 * Builds and animates the row of goal bottles that shows how many must fall and how many have. At
 * start one template bottle is copied Global::target times; each frame then sets the bottles'
 * visibility, follows the side of the in-level buttons and raises the fills for Global::count
 * bottles. The lists made and fills grow together, so an index means the same bottle in both.
 * Global::target has to be set before start runs, because the row is not rebuilt later.
 */
#include "game/core/bottle_goal.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/left_handed_layout.h"
#include "game/text/catalogue_language.h"

namespace pelloran {

void BottleGoal::reflect(TypeInfo& type) {
  Reflector<BottleGoal>(type, "BottleGoal")
      .field("icon", &BottleGoal::icon)
      .field("iconWidth", &BottleGoal::iconWidth)
      .field("spacing", &BottleGoal::spacing)
      .field("fillSeconds", &BottleGoal::fillSeconds);
}

void BottleGoal::start() {
  layout = engine().findObjectOfType<LeftHandedLayout>();
  makeIcons();
}

void BottleGoal::makeIcons() {
  GameObject* original = icon.get();
  UIRect* row = gameObject().getComponent<UIRect>();
  if (!original || !row) return;
  original->setActive(false);
  const int count = std::max(Global::target, 0);
  const float step = iconWidth + spacing;
  row->sizeDelta.x = count > 0 ? step * static_cast<float>(count) - spacing : 0.0f;
  const bool rightToLeft = readsRightToLeft(playerLanguage(engine().config().language));
  for (int i = 0; i < count; ++i) {
    GameObject& copy = engine().instantiate(*original, &gameObject());
    // Index 0 fills first, so in a right-to-left language it takes the rightmost slot: with three
    // bottles at the default sizes that is slot 2, centred at 38 × 2 + 15 = 91.
    const int slot = rightToLeft ? count - 1 - i : i;
    if (UIRect* rect = copy.getComponent<UIRect>()) {
      rect->anchorMin = rect->anchorMax = Vec2(0.0f, 0.5f);
      rect->anchoredPosition = Vec2(step * static_cast<float>(slot) + iconWidth * 0.5f, 0.0f);
    }
    GameObject* fillObject = copy.findPath("Fill");
    UIImage* fillImage = fillObject ? fillObject->getComponent<UIImage>() : nullptr;
    if (fillImage) fillImage->fillAmount = 0.0f;
    made.emplace_back(&copy);
    // Stored even when null, so that a copy without a fill image does not shift the later bottles'
    // indices.
    fills.emplace_back(fillImage);
  }
}

void BottleGoal::update() {
  followButtonSide();
  // Level 1's tutorial covers the level until it is done; the goal waits for it.
  const bool tutorial = GameManager::gameState == GameState::Start && Global::currentLevel == 1 && !Global::tutorialDisplaye;
  for (const Ref<GameObject>& bottle : made)
    if (GameObject* b = bottle.get()) b->setActive(!tutorial);
  fill();
}

void BottleGoal::followButtonSide() {
  const LeftHandedLayout* buttons = layout.get();
  if (!buttons || buttons->mirrored() == mirrored) return;
  mirrored = buttons->mirrored();
  if (UIRect* row = gameObject().getComponent<UIRect>()) row->mirrorHorizontally();
}

void BottleGoal::fill() {
  fallen = std::clamp(Global::count, 0, static_cast<int>(fills.size()));
  // With 0.35 seconds to fill, a frame of 0.035 seconds adds a tenth; a setting of zero or less
  // fills the bottle in one frame.
  const float rise = fillSeconds > 0.0f ? engine().time().deltaTime / fillSeconds : 1.0f;
  for (int i = 0; i < fallen; ++i)
    if (UIImage* image = fills[static_cast<std::size_t>(i)].get())
      image->fillAmount = std::min(1.0f, image->fillAmount + rise);
}

}  // namespace pelloran
