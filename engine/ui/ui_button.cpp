/*
 * Reads a button's click bindings from scene data, runs them on a click and keeps the graphic's
 * tint in step with the button's state. Pointer events and key presses both go through
 * showPressed() and click(), so a tap and a key behave alike. The colour is derived again in
 * lateUpdate(), so code may write the public fields directly and the change still shows.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {

template <>
struct FieldCodec<UIButtonCall> {
  static constexpr bool kIsReference = true;
  // Returns an empty string on success and an error text otherwise. The target resolves into a
  // local first, so a path that fails leaves `out` untouched.
  static std::string read(const Json& j, UIButtonCall& out, const FieldContext& ctx) {
    if (!j.is_object()) return "expected {\"target\": path, \"component\": name, \"operation\": name}";
    for (const char* key : {"target", "component", "operation"})
      if (!j.contains(key) || !j[key].is_string()) return std::string("expected a text for \"") + key + "\"";
    GameObject* target = nullptr;
    if (std::string error = resolveReferencePath(j["target"], ctx, target); !error.empty()) return "target: " + error;
    out.target = target;
    out.component = j["component"].get<std::string>();
    out.operation = j["operation"].get<std::string>();
    // Cleared first, so that an argument from an earlier read cannot survive. The integer 3 is
    // stored as the text "3", while 1.5 is refused.
    out.argument.clear();
    if (const auto argument = j.find("argument"); argument != j.end()) {
      if (argument->is_string()) out.argument = argument->get<std::string>();
      else if (argument->is_number_integer()) out.argument = std::to_string(argument->get<long long>());
      else return "expected a text or an integer for \"argument\"";
    }
    return {};
  }
  static void copy(const UIButtonCall& from, UIButtonCall& to, const CloneMap& clones) {
    to.component = from.component;
    to.operation = from.operation;
    to.argument = from.argument;
    FieldCodec<Ref<GameObject>>::copy(from.target, to.target, clones);
  }
};

void UIButton::reflect(TypeInfo& type) {
  Reflector<UIButton>(type, "UIButton")
      .field("interactable", &UIButton::interactable)
      .field("isDefault", &UIButton::isDefault)
      .field("keyFocus", &UIButton::keyFocus)
      .field("shortcut", &UIButton::shortcut)
      .field("normalColor", &UIButton::normalColor)
      .field("pressedColor", &UIButton::pressedColor)
      .field("disabledColor", &UIButton::disabledColor)
      .field("onClick", &UIButton::onClick);
}

void UIButton::addClickListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }

// Does not ask wantsClicks() itself: onPointerClick() checks it for the pointer, and UIFocus picks
// among buttons that passed reachable().
void UIButton::click() {
  for (const UIButtonCall& call : onClick) {
    GameObject* target = call.target.get();
    // A missing target or component is logged and skipped; the remaining operations and the
    // listeners still run.
    if (!target) {
      engine().log().line("ui: button '" + gameObject().name() + "': its target for " + call.operation + " is gone");
      continue;
    }
    // If several components share the name, the last one takes the call.
    Component* found = nullptr;
    for (const auto& c : target->components())
      if (c->typeInfo().name == call.component) found = c.get();
    if (!found) {
      engine().log().line("ui: button '" + gameObject().name() + "': '" + target->name() + "' has no " + call.component);
      continue;
    }
    found->callOperation(call.operation, call.argument);
  }
  // A listener may clear the list (rebinding a button): run a copy.
  const std::vector<std::function<void()>> toRun = listeners;
  for (const auto& listener : toRun) listener();
}

bool UIButton::wantsClicks() const { return interactable && isActiveAndEnabled(); }

void UIButton::showPressed(bool on) {
  isPressed = on;
  applyTint();
}

void UIButton::onPointerDown(const UIPointerEvent&) { showPressed(true); }

void UIButton::onPointerUp(const UIPointerEvent&) { showPressed(false); }

void UIButton::onPointerClick(const UIPointerEvent&) {
  if (wantsClicks()) click();
}

void UIButton::onEnable() { applyTint(); }

// A button switched off in mid-press gets no onPointerUp(), as the dispatcher skips inactive
// handlers, so the pressed look is dropped here.
void UIButton::onDisable() { showPressed(false); }

void UIButton::lateUpdate() { applyTint(); }

void UIButton::applyTint() {
  UIGraphic* graphic = gameObject().getComponent<UIGraphic>();
  if (!graphic) return;
  graphic->tint = !interactable ? disabledColor : isPressed ? pressedColor : normalColor;
}

}  // namespace pelloran
