/*
 * Follows one pointer press from down to release and turns it into handler calls. The down picks a
 * press target and a drag target, which may be different components, and both stay fixed until the
 * release. The state lives across frames, so the same instance has to see every step of a press.
 */
#include "engine/ui/ui_event_dispatch.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"

namespace pelloran {
namespace {

// Looked up again before each call, since a handler may have been switched off since the press,
// even by the call before.
UIPointerHandler* asHandler(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<UIPointerHandler*>(c) : nullptr;
}

}  // namespace

Component* UIEventDispatch::handlerFor(GameObject* hit, bool clicks) {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* handler = dynamic_cast<UIPointerHandler*>(c.get());
      if (!handler || !c->isActiveAndEnabled()) continue;
      if (clicks ? handler->wantsClicks() : handler->wantsDrags()) return c.get();
    }
  }
  return nullptr;
}

void UIEventDispatch::process(Engine& engine) {
  const Input& input = engine.input();
  const Vec2 p = input.pointerPosition();
  UIPointerEvent event{p, pressPosition, p - lastPosition};

  if (input.pointerDown()) {
    UIGraphic* hit = Canvas::raycast(engine, p);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    press = handlerFor(hitObject, true);
    drag = handlerFor(hitObject, false);
    pressing = true;
    dragging = false;
    clickAllowed = true;
    pressPosition = lastPosition = p;
    event = {p, p, Vec2(0.0f)};
    if (UIPointerHandler* h = asHandler(press)) h->onPointerDown(event);
  }
  if (!pressing) return;

  if (p != lastPosition) {
    // A move from (100, 100) to (106, 108) is exactly 10 long and starts the drag; onBeginDrag()
    // and the first onDrag() then come in the same frame.
    if (!dragging && asHandler(drag) && glm::length(p - pressPosition) >= kDragThreshold) {
      dragging = true;
      clickAllowed = false;  // a press that turned into a drag is no click
      asHandler(drag)->onBeginDrag(event);
    }
    if (dragging)
      if (UIPointerHandler* h = asHandler(drag)) h->onDrag(event);
    lastPosition = p;
  }

  // A pointer that is simply no longer held ends the press too, even without an up this frame.
  if (input.pointerUp() || !input.pointerHeld()) {
    if (UIPointerHandler* h = asHandler(press)) {
      h->onPointerUp(event);
      // The click goes to the element under the release only if that is the one pressed.
      UIGraphic* hit = Canvas::raycast(engine, p);
      if (clickAllowed && handlerFor(hit ? &hit->gameObject() : nullptr, true) == press.get()) h->onPointerClick(event);
    }
    if (dragging)
      if (UIPointerHandler* h = asHandler(drag)) h->onEndDrag(event);
    pressing = false;
    dragging = false;
    press = nullptr;
    drag = nullptr;
  }
}

}  // namespace pelloran
