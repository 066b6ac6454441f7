#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {
namespace {

void collectGraphics(const GameObject& object, bool isRoot, std::vector<UIGraphic*>& out) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.getComponent<Canvas>()) return;
  for (UIGraphic* g : object.getComponents<UIGraphic>())
    if (g->enabled()) out.push_back(g);
  for (const auto& child : object.children()) collectGraphics(*child, false, out);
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
  for (UIGraphic* g : graphicsInDrawOrder()) g->drawUI(context);
}

void Canvas::update() {
  // One canvas reads the pointer for all of them, so the top-most element wins across canvases;
  // it keeps that role (and its press and drag state) while it stays on.
  Ref<Component>& owner = engine().renderer().uiPointerOwner();
  if (const Component* current = owner.get(); !current || !current->isActiveAndEnabled()) owner = this;
  if (owner.get() != this) return;
  events.process(engine());
  if (engine().input().keyDown(EngineKey::Confirm)) pressDefaultButton(engine());
}

// Only a default button that a tap on its centre would reach: one under a pop-up is not pressed.
void Canvas::pressDefaultButton(const Engine& engine) {
  for (const Canvas* canvas : canvasesInDrawOrder(engine))
    for (UIGraphic* graphic : canvas->graphicsInDrawOrder()) {
      UIButton* button = graphic->gameObject().getComponent<UIButton>();
      if (!button || !button->isDefault || !button->wantsClicks()) continue;
      UIGraphic* hit = raycast(engine, graphic->screenRect().center());
      if (hit && UIEventDispatch::handlerFor(&hit->gameObject(), true) == button) {
        button->click();
        return;
      }
    }
}

std::vector<UIGraphic*> Canvas::graphicsInDrawOrder() const {
  std::vector<UIGraphic*> out;
  collectGraphics(gameObject(), true, out);
  return out;
}

std::vector<Canvas*> Canvas::canvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> all = engine.findObjectsOfType<Canvas>();
  std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

UIGraphic* Canvas::raycast(const Engine& engine, Vec2 point) {
  const std::vector<Canvas*> canvases = canvasesInDrawOrder(engine);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const std::vector<UIGraphic*> graphics = (*c)->graphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if ((*g)->raycastTarget && (*g)->screenRect().contains(point)) return *g;
  }
  return nullptr;
}

}  // namespace pelloran
