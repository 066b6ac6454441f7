#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/draw_signature.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {
namespace {

// Visits a canvas's drawn graphics back to front without gathering them: hit tests and drawing
// run every frame and must not allocate. (A destroyed component leaves its object's list at the
// end of the frame it dies in, before any of these walks runs again.)
template <typename Visit>
void forEachGraphic(const GameObject& object, bool isRoot, Visit& visit) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.getComponent<Canvas>()) return;
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->enabled()) visit(*g);
  for (const auto& child : object.children()) forEachGraphic(*child, false, visit);
}

// Visits every active canvas; the callback keeps one reference so that std::function stores it
// in place.
template <typename Visit>
void forEachCanvas(const Engine& engine, Visit& visit) {
  engine.forEachObject([&visit](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) visit(*canvas);
  });
}

// The canvas drawn last: the highest order, the last found among equals.
const Canvas* topCanvas(const Engine& engine) {
  const Canvas* top = nullptr;
  auto keepTop = [&top](const Canvas& c) {
    if (!top || c.sortingOrder >= top->sortingOrder) top = &c;
  };
  forEachCanvas(engine, keepTop);
  return top;
}

}  // namespace

void Canvas::reflect(TypeInfo& type) { Reflector<Canvas>(type, "Canvas").field("sortingOrder", &Canvas::sortingOrder); }

SortKey Canvas::sortKey() const { return SortKey{kUiSortingLayer, sortingOrder}; }

void Canvas::onEnable() {
  engine().renderer().addDrawable(*this);
  registered = true;
}

void Canvas::onDisable() {
  if (registered) engine().renderer().removeDrawable(*this);
  registered = false;
}

void Canvas::draw(RenderContext& context) {
  auto drawOne = [&context](UIGraphic& g) { g.drawUI(context); };
  forEachGraphic(gameObject(), true, drawOne);
  // The focus frame goes over every canvas: the top one draws the pointer owner's focus.
  if (topCanvas(engine()) != this) return;
  if (const auto* owner = dynamic_cast<const Canvas*>(engine().renderer().uiPointerOwner().get())) owner->focus.draw(context);
}

bool Canvas::drawSignature(DrawSignature& out) const {
  bool fixed = true;
  auto addOne = [&out, &fixed](const UIGraphic& g) { fixed = fixed && g.drawSignature(out); };
  forEachGraphic(gameObject(), true, addOne);
  if (!fixed || topCanvas(engine()) != this) return fixed;
  // The focus frame the top canvas draws over them all.
  const auto* owner = dynamic_cast<const Canvas*>(engine().renderer().uiPointerOwner().get());
  const UIButton* focused = owner ? owner->focus.focused(engine()) : nullptr;
  const UIGraphic* graphic = focused ? focused->gameObject().getComponent<UIGraphic>() : nullptr;
  out.add(graphic != nullptr);
  if (graphic) out.add(graphic->screenRect().min).add(graphic->screenRect().max);
  return true;
}

void Canvas::update() {
  // One canvas reads the pointer for all of them, so the top-most element wins across canvases;
  // it keeps that role (and its press and drag state) while it stays on.
  Ref<Component>& owner = engine().renderer().uiPointerOwner();
  if (const Component* current = owner.get(); !current || !current->isActiveAndEnabled()) owner = this;
  if (owner.get() != this) return;
  events.process(engine());
  focus.update(engine());
}

std::vector<UIGraphic*> Canvas::graphicsInDrawOrder() const {
  std::vector<UIGraphic*> out;
  auto gather = [&out](UIGraphic& g) { out.push_back(&g); };
  forEachGraphic(gameObject(), true, gather);
  return out;
}

std::vector<Canvas*> Canvas::canvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> all = engine.findObjectsOfType<Canvas>();
  std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

UIGraphic* Canvas::topmostAt(Vec2 point) const {
  UIGraphic* hit = nullptr;
  auto keepLast = [&hit, point](UIGraphic& g) {
    if (g.raycastTarget && g.screenRect().contains(point)) hit = &g;
  };
  forEachGraphic(gameObject(), true, keepLast);
  return hit;
}

UIButton* Canvas::focusedButton(Engine& engine) {
  const auto* owner = dynamic_cast<const Canvas*>(engine.renderer().uiPointerOwner().get());
  return owner ? owner->focus.focused(engine) : nullptr;
}

UIGraphic* Canvas::raycast(const Engine& engine, Vec2 point) {
  // The canvas drawn last wins: the highest order, the last found among equals.
  UIGraphic* hit = nullptr;
  int hitOrder = 0;
  auto keepTop = [&hit, &hitOrder, point](const Canvas& c) {
    if (hit && c.sortingOrder < hitOrder) return;
    if (UIGraphic* g = c.topmostAt(point)) {
      hit = g;
      hitOrder = c.sortingOrder;
    }
  };
  forEachCanvas(engine, keepTop);
  return hit;
}

}  // namespace pelloran
