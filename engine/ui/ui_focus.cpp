/*
 * Lets keys choose and click buttons. update() works in a fixed order: a pointer press clears the
 * focus, a finished key press lets its button go, an arrow moves the focus, then a shortcut or,
 * failing that, confirm clicks at most one button. Which buttons count is settled by raycasting at
 * their centres, so whatever would block a tap blocks the keys as well. draw() uses the same test
 * and shows no frame on a covered button.
 */
#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/render/render_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {
namespace {

constexpr Color kFrameColour{1.0f, 0.82f, 0.15f, 1.0f};
// A button far off the arrow's line counts as farther than one straight ahead.
constexpr float kAcrossWeight = 2.0f;

// A button without a graphic falls back to the origin. reachable() turns such buttons down, so the
// lists built here hold none.
Vec2 centreOf(const UIButton& button) {
  const UIGraphic* graphic = button.gameObject().getComponent<UIGraphic>();
  return graphic ? graphic->screenRect().center() : Vec2(0.0f);
}

// Gives one direction a frame: if Left and Up go down together, Left wins because it is tested
// first.
Vec2 arrowDirection(const Input& input) {
  if (input.keyDown(EngineKey::Left)) return Vec2(-1.0f, 0.0f);
  if (input.keyDown(EngineKey::Right)) return Vec2(1.0f, 0.0f);
  if (input.keyDown(EngineKey::Up)) return Vec2(0.0f, 1.0f);
  if (input.keyDown(EngineKey::Down)) return Vec2(0.0f, -1.0f);
  return Vec2(0.0f);
}

UIButton* defaultAmong(const std::vector<UIButton*>& buttons) {
  const auto found = std::find_if(buttons.begin(), buttons.end(), [](const UIButton* b) { return b->isDefault; });
  return found != buttons.end() ? *found : nullptr;
}

}  // namespace

// The score is the distance along the arrow plus twice the distance across it, and the lowest
// wins. For Right, a button at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 × 30 =
// 120, so the straight one is taken. On a tie the earlier button in the list stays.
UIButton* UIFocus::neighbour(const std::vector<UIButton*>& buttons, const UIButton& from, Vec2 direction) {
  const Vec2 start = centreOf(from);
  UIButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (UIButton* button : buttons) {
    const Vec2 offset = centreOf(*button) - start;
    const float along = offset.x * direction.x + offset.y * direction.y;
    // Under one pixel of progress counts as level or behind, so Right cannot land on a button
    // straight above.
    if (button == &from || along < 1.0f) continue;
    const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score = along + kAcrossWeight * across;
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  return best;
}

// Repeats the path of a tap: raycast at the centre, then handlerFor() up the parents, and the
// answer has to be this very button. A raycast graphic of another panel drawn over the centre
// therefore makes it unreachable.
bool UIFocus::reachable(const Engine& engine, const UIButton& button) {
  const UIGraphic* graphic = button.gameObject().getComponent<UIGraphic>();
  if (!graphic || !button.wantsClicks()) return false;
  UIGraphic* hit = Canvas::raycast(engine, graphic->screenRect().center());
  return hit && UIEventDispatch::handlerFor(&hit->gameObject(), true) == &button;
}

std::vector<UIButton*> UIFocus::reachableButtons(const Engine& engine) {
  std::vector<UIButton*> out;
  for (const Canvas* canvas : Canvas::canvasesInDrawOrder(engine))
    for (UIGraphic* graphic : canvas->graphicsInDrawOrder()) {
      UIButton* button = graphic->gameObject().getComponent<UIButton>();
      // Several graphics can lead to the same button, so duplicates are dropped, and before the
      // costlier raycast.
      if (button && std::find(out.begin(), out.end(), button) == out.end() && reachable(engine, *button)) out.push_back(button);
    }
  return out;
}

// `current` is kept while its button is covered, so the focus returns once the cover goes, unless
// a pointer press or an arrow changed it meanwhile.
UIButton* UIFocus::focused(const Engine& engine) const {
  UIButton* button = current.get();
  return button && reachable(engine, *button) ? button : nullptr;
}

void UIFocus::update(Engine& engine) {
  Input& input = engine.input();
  if (input.pointerDown()) current = Ref<UIButton>();
  endKeyPress(input);
  if (const Vec2 direction = arrowDirection(input); direction != Vec2(0.0f)) move(engine, direction);
  if (pressShortcut(engine)) return;
  if (!input.keyDown(EngineKey::Confirm)) return;
  UIButton* button = focused(engine);
  if (!button) button = defaultAmong(reachableButtons(engine));
  if (button) press(input, *button, EngineKey::Confirm);
}

bool UIFocus::pressShortcut(Engine& engine) {
  // Finding the reachable buttons raycasts the canvases; only a key pressed this frame needs it.
  bool anyKey = false;
  // Starts at 1 because 0 stands for no key.
  for (int code = 1; code < kKeyCodeCount && !anyKey; ++code) anyKey = engine.input().keyDown(static_cast<EngineKey>(code));
  if (!anyKey) return false;
  for (UIButton* button : reachableButtons(engine))
    if (const auto key = static_cast<EngineKey>(button->shortcut); button->shortcut > 0 && engine.input().keyDown(key)) {
      press(engine.input(), *button, key);
      return true;
    }
  return false;
}

// A key press looks like a finger on the button until the key comes up, and the key is spent:
// whatever reads it later this frame (the ball's pull) does not take it too.
void UIFocus::press(Input& input, UIButton& button, EngineKey key) {
  input.consumeKey(key);
  button.showPressed(true);
  keyPressed = Ref<UIButton>(button);
  pressKey = key;
  // Comes last: the click can run code that changes or hides the button, and by now the key is
  // spent and the press recorded for endKeyPress().
  button.click();
}

void UIFocus::endKeyPress(const Input& input) {
  UIButton* button = keyPressed.get();
  if (!button || input.keyHeld(pressKey)) return;
  button->showPressed(false);
  keyPressed = Ref<UIButton>();
}

std::vector<UIButton*> UIFocus::focusableButtons(const Engine& engine) {
  std::vector<UIButton*> buttons = reachableButtons(engine);
  std::erase_if(buttons, [](const UIButton* b) { return !b->keyFocus; });
  return buttons;
}

UIButton* UIFocus::neighbour(const Engine& engine, const UIButton& from, Vec2 direction) {
  return neighbour(focusableButtons(engine), from, direction);
}

// The first arrow only shows the focus, on the default button if the panel has one.
void UIFocus::move(const Engine& engine, Vec2 direction) {
  if (UIButton* from = focused(engine)) {
    if (UIButton* next = neighbour(engine, *from, direction)) current = Ref<UIButton>(*next);
    return;
  }
  const std::vector<UIButton*> buttons = focusableButtons(engine);
  if (buttons.empty()) return;
  UIButton* first = defaultAmong(buttons);
  // Without a default, the button furthest back takes the focus.
  current = Ref<UIButton>(first ? *first : *buttons.front());
}

void UIFocus::draw(RenderContext& context) const {
  UIButton* button = focused(context.engine());
  const UIGraphic* graphic = button ? button->gameObject().getComponent<UIGraphic>() : nullptr;
  if (!graphic) return;
  const DesignRect r = graphic->screenRect();
  // For a button from (100, 100) to (300, 160) and a width of 6, the top bar runs from (94, 160)
  // to (306, 166). The top and bottom bars take the corners, so the side bars do not overlap them.
  const float w = kFrameWidth;
  // Four bars just outside the button, as design rectangles (min corner, size).
  const DesignRect bars[] = {{{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},
                             {{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},
                             {{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},
                             {{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}};
  const float scale = context.pixelsPerDesignPixel();
  // Each bar is placed by its top left corner, min x with max y, because design y runs up and
  // output y runs down.
  for (const DesignRect& bar : bars)
    context.fillRect(context.designToPixels(Vec2(bar.min.x, bar.max.y)), bar.size() * scale, kFrameColour);
}

}  // namespace pelloran
