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

Vec2 centreOf(const UIButton& button) {
  const UIGraphic* graphic = button.gameObject().getComponent<UIGraphic>();
  return graphic ? graphic->screenRect().center() : Vec2(0.0f);
}

Vec2 arrowDirection(const Input& input) {
  if (input.keyDown(EngineKey::Left)) return Vec2(-1.0f, 0.0f);
  if (input.keyDown(EngineKey::Right)) return Vec2(1.0f, 0.0f);
  if (input.keyDown(EngineKey::Up)) return Vec2(0.0f, 1.0f);
  if (input.keyDown(EngineKey::Down)) return Vec2(0.0f, -1.0f);
  return Vec2(0.0f);
}

/// The button nearest `from` on the side `direction` points to, or nullptr.
UIButton* nearestTowards(const std::vector<UIButton*>& buttons, const UIButton& from, Vec2 direction) {
  const Vec2 start = centreOf(from);
  UIButton* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (UIButton* button : buttons) {
    const Vec2 offset = centreOf(*button) - start;
    const float along = offset.x * direction.x + offset.y * direction.y;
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

}  // namespace

std::vector<UIButton*> UIFocus::reachableButtons(const Engine& engine) {
  std::vector<UIButton*> out;
  for (const Canvas* canvas : Canvas::canvasesInDrawOrder(engine))
    for (UIGraphic* graphic : canvas->graphicsInDrawOrder()) {
      UIButton* button = graphic->gameObject().getComponent<UIButton>();
      if (!button || !button->wantsClicks() || std::find(out.begin(), out.end(), button) != out.end()) continue;
      UIGraphic* hit = Canvas::raycast(engine, graphic->screenRect().center());
      if (hit && UIEventDispatch::handlerFor(&hit->gameObject(), true) == button) out.push_back(button);
    }
  return out;
}

UIButton* UIFocus::focused(const Engine& engine) const {
  UIButton* button = current.get();
  if (!button) return nullptr;
  const std::vector<UIButton*> reachable = reachableButtons(engine);
  return std::find(reachable.begin(), reachable.end(), button) != reachable.end() ? button : nullptr;
}

void UIFocus::update(Engine& engine) {
  const Input& input = engine.input();
  if (input.pointerDown()) current = Ref<UIButton>();
  if (const Vec2 direction = arrowDirection(input); direction != Vec2(0.0f)) move(engine, direction);
  if (pressShortcut(engine)) return;
  if (!input.keyDown(EngineKey::Confirm)) return;
  if (UIButton* button = focused(engine)) {
    button->click();
    return;
  }
  const std::vector<UIButton*> reachable = reachableButtons(engine);
  const auto isDefault = [](const UIButton* b) { return b->isDefault; };
  if (auto found = std::find_if(reachable.begin(), reachable.end(), isDefault); found != reachable.end()) (*found)->click();
}

bool UIFocus::pressShortcut(Engine& engine) {
  // Finding the reachable buttons raycasts the canvases; only a key pressed this frame needs it.
  bool anyKey = false;
  for (int code = 1; code < kKeyCodeCount && !anyKey; ++code) anyKey = engine.input().keyDown(static_cast<EngineKey>(code));
  if (!anyKey) return false;
  for (UIButton* button : reachableButtons(engine))
    if (button->shortcut > 0 && engine.input().keyDown(static_cast<EngineKey>(button->shortcut))) {
      button->click();
      return true;
    }
  return false;
}

// The first arrow only shows the focus, on the default button if the panel has one.
void UIFocus::move(const Engine& engine, Vec2 direction) {
  std::vector<UIButton*> reachable = reachableButtons(engine);
  std::erase_if(reachable, [](const UIButton* b) { return !b->keyFocus; });
  if (reachable.empty()) return;
  if (UIButton* from = focused(engine)) {
    if (UIButton* next = nearestTowards(reachable, *from, direction)) current = Ref<UIButton>(*next);
    return;
  }
  const auto isDefault = [](const UIButton* b) { return b->isDefault; };
  const auto found = std::find_if(reachable.begin(), reachable.end(), isDefault);
  current = Ref<UIButton>(found != reachable.end() ? **found : *reachable.front());
}

void UIFocus::draw(RenderContext& context) const {
  UIButton* button = focused(context.engine());
  const UIGraphic* graphic = button ? button->gameObject().getComponent<UIGraphic>() : nullptr;
  if (!graphic) return;
  const DesignRect r = graphic->screenRect();
  const float w = kFrameWidth;
  // Four bars just outside the button, as design rectangles (min corner, size).
  const DesignRect bars[] = {{{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},
                             {{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},
                             {{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},
                             {{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}};
  const float scale = context.pixelsPerDesignPixel();
  for (const DesignRect& bar : bars)
    context.fillRect(context.designToPixels(Vec2(bar.min.x, bar.max.y)), bar.size() * scale, kFrameColour);
}

}  // namespace pelloran
