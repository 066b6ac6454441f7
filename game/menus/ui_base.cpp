/*
 * Animates a panel's entry and exit with tweens. Enabling the panel moves the edge elements off
 * their resting places and glides them back, while other sets fade or grow. The exit slides the
 * edge elements away, fades the fade-only ones and schedules OnCompleteTween, which restores the
 * positions and deactivates the panel. That restoring matters because the next entry takes the
 * current positions as the resting ones. Colours are reached through getter and setter pairs, so
 * images, labels and sprites share one fade path.
 */
#include "game/menus/ui_base.h"

#include <functional>

#include "engine/engine.h"
#include "engine/core/reflector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_graphic.h"

namespace pelloran {

template <>
struct FieldCodec<UiElementSet> {
  static constexpr bool kIsReference = true;
  static std::string read(const Json& j, UiElementSet& out, const FieldContext& ctx) {
    if (!j.is_object()) return "expected {elements, distance, time, Delay, elementsDelay, needFade}";
    // Resets to the defaults first, so a key missing from the JSON gets the struct's default and
    // not a leftover value: {"time": 1} gives time 1 and distance 500.
    out = UiElementSet{};
    // Reading stops at the first failure; the later members then keep their defaults.
    std::string error = member(j, "elements", out.elements, ctx);
    if (error.empty()) error = member(j, "distance", out.distance, ctx);
    if (error.empty()) error = member(j, "time", out.time, ctx);
    if (error.empty()) error = member(j, "Delay", out.Delay, ctx);
    if (error.empty()) error = member(j, "elementsDelay", out.elementsDelay, ctx);
    if (error.empty()) error = member(j, "needFade", out.needFade, ctx);
    return error;
  }
  static void copy(const UiElementSet& from, UiElementSet& to, const CloneMap& clones) {
    to = from;
    // The plain assignment above copied the references as they were; this second pass runs them
    // through the reference codec with the clone map.
    FieldCodec<std::vector<Ref<GameObject>>>::copy(from.elements, to.elements, clones);
  }

 private:
  template <class F>
  static std::string member(const Json& j, const char* name, F& out, const FieldContext& ctx) {
    const auto it = j.find(name);
    // A missing key counts as success, which makes every member optional. Only a value that is
    // present but unreadable gives an error, prefixed with the member's name.
    if (it == j.end()) return {};
    if (std::string error = FieldCodec<F>::read(*it, out, ctx); !error.empty()) return std::string(name) + ": " + error;
    return {};
  }
};

namespace {
// Seconds added to the summed exit times before the panel hides. With every set empty, this is the
// whole wait.
constexpr float kHideMargin = 0.2f;
constexpr float kPulse = 0.1f;
constexpr float kPulseSeconds = 1.0f;
constexpr int kPulseVibrato = 1;
constexpr float kPulseElasticity = 1.0f;
const Vec3 kTop{0.0f, 1.0f, 0.0f};
const Vec3 kBottom{0.0f, -1.0f, 0.0f};
const Vec3 kLeft{-1.0f, 0.0f, 0.0f};
const Vec3 kRight{1.0f, 0.0f, 0.0f};

// How far off its resting place an element of `set` goes towards `side`, in its own axes.
Vec3 offsetOf(const GameObject& element, const UiElementSet& set, Vec3 side) {
  // The rotation turns the side first, then the distance scales it. With distance 500, an
  // unrotated element goes to (0, 500, 0) for the top side; one turned 90 degrees about z goes to
  // (-500, 0, 0).
  return element.transform().localRotation() * side * set.distance;
}

// Calls `visit` with the getter and setter of the colour of every image, label and sprite
// under `root`, `root` included.
void forEachColored(GameObject& root, const std::function<void(std::function<Color()>, std::function<void(Color)>)>& visit) {
  for (UIGraphic* g : root.getComponents<UIGraphic>()) {
    // The callbacks hold a Ref and not the raw pointer because tweens call them in later frames,
    // when the graphic may be gone. The getter then gives a default colour and the setter does
    // nothing.
    const Ref<UIGraphic> ref(g);
    visit([ref] { return ref ? ref->color : Color{}; }, [ref](Color c) {
      if (UIGraphic* graphic = ref.get()) graphic->color = c;
    });
  }
  for (SpriteRenderer* s : root.getComponents<SpriteRenderer>()) {
    const Ref<SpriteRenderer> ref(s);
    visit([ref] { return ref ? ref->color : Color{}; }, [ref](Color c) {
      if (SpriteRenderer* sprite = ref.get()) sprite->color = c;
    });
  }
  // Descends through the whole subtree, so fading a parent also fades what is nested in it.
  for (const auto& child : root.children()) forEachColored(*child, visit);
}
}  // namespace

void UIBase::reflect(TypeInfo& type) {
  Reflector<UIBase>(type, "UIBase")
      .field("topElements", &UIBase::topElements)
      .field("bottomElements", &UIBase::bottomElements)
      .field("leftElements", &UIBase::leftElements)
      .field("rightElements", &UIBase::rightElements)
      .field("onlyFadeElements", &UIBase::onlyFadeElements)
      .field("AnimElements", &UIBase::AnimElements)
      .field("scaleElements", &UIBase::scaleElements)
      .field("momentEaseIn", &UIBase::momentEaseIn)
      .field("momentEaseOut", &UIBase::momentEaseOut)
      .field("needFade", &UIBase::needFade)
      .field("IsScaleAnim", &UIBase::IsScaleAnim)
      .operation("TweenInAllElements", &UIBase::TweenInAllElements)
      .operation("TweenOutAllElements", &UIBase::TweenOutAllElements)
      .operation("ScaleLoopObjects", &UIBase::ScaleLoopObjects)
      .operation("StopScaleLoopObjects", &UIBase::StopScaleLoopObjects)
      .operation("ScaleAllElements", &UIBase::ScaleAllElements)
      .operation("OnCompleteTween", &UIBase::OnCompleteTween)
      .operation("SampleAction", &UIBase::SampleAction);
}

void UIBase::onEnable() { TweenInAllElements(); }

void UIBase::TweenInAllElements() {
  slideIn(topElements, kTop);
  slideIn(bottomElements, kBottom);
  slideIn(leftElements, kLeft);
  slideIn(rightElements, kRight);
  for (std::size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
    if (GameObject* element = onlyFadeElements.elements[i].get())
      FadeIn(*element, onlyFadeElements.delayOf(i), onlyFadeElements.time);
  ScaleAllElements();
}

void UIBase::slideIn(const UiElementSet& set, Vec3 side) {
  for (std::size_t i = 0; i < set.elements.size(); ++i) {
    GameObject* element = set.elements[i].get();
    // An empty entry is skipped but keeps its index, so the elements after it start no earlier.
    if (!element) continue;
    const float delay = set.delayOf(i);
    // The resting place has to be read before the element is displaced, as it is the target of the
    // slide. With the default delays, element 3 sets off after 0 + 3 × 0.01 = 0.03 s.
    const Vec3 resting = element->transform().localPosition();
    element->transform().setLocalPosition(resting + offsetOf(*element, set, side));
    engine().tweens().localMove(*element, resting, set.time).delay(delay).ease(momentEaseIn);
    if (set.needFade) FadeIn(*element, delay, set.time);
  }
}

void UIBase::FadeIn(GameObject& gob, float delay, float _time) {
  // This is the panel's master switch; slideIn has already tested the set's own needFade, so a
  // sliding element fades in only if both are on.
  if (!needFade) return;
  TweenManager& tweens = engine().tweens();
  forEachColored(gob, [&](std::function<Color()> get, std::function<void(Color)> set) {
    Color c = get();
    c.a = 0.0f;
    set(c);
    // Alpha is already 0 by now, which keeps the element invisible during the delay, and it ends
    // at 1 whatever it was before. The callbacks are moved away here, so they must not be used
    // after this line.
    tweens.fade(&gob, std::move(get), std::move(set), 1.0f, _time).delay(delay).ease(momentEaseIn);
  });
}

void UIBase::FadeOut(GameObject& gob, float /*delay*/, float _time) {
  TweenManager& tweens = engine().tweens();
  forEachColored(gob, [&](std::function<Color()> get, std::function<void(Color)> set) {
    tweens.fade(&gob, std::move(get), std::move(set), 0.0f, _time).ease(momentEaseOut);
  });
}

void UIBase::ScaleAllElements() {
  for (std::size_t i = 0; i < scaleElements.elements.size(); ++i) {
    GameObject* element = scaleElements.elements[i].get();
    if (!element) continue;
    // Scaled to nothing at once, so the element does not show at full size during its delay. It
    // ends at scale 1 on each axis, whatever scale it had before.
    element->transform().setLocalScale(Vec3(0.0f));
    engine().tweens().scale(*element, Vec3(1.0f), scaleElements.time).delay(scaleElements.delayOf(i)).ease(momentEaseIn);
  }
}

void UIBase::TweenOutAllElements() {
  // The order of the four calls does not affect the sum. Three sliding and two fade-only elements
  // at 0.4 s each give 5 × 0.4 + 0.2 = 2.2 s before the panel hides.
  float total = slideOut(topElements, kTop) + slideOut(bottomElements, kBottom) + slideOut(leftElements, kLeft) +
                slideOut(rightElements, kRight);
  for (const Ref<GameObject>& ref : onlyFadeElements.elements) {
    if (GameObject* element = ref.get()) FadeOut(*element, 0.0f, onlyFadeElements.time);
    total += onlyFadeElements.time;
  }
  // The wait adds up every element's time rather than taking the longest: the panel lingers.
  invoke("OnCompleteTween", total + kHideMargin);
}

float UIBase::slideOut(const UiElementSet& set, Vec3 side) {
  float total = 0.0f;
  for (const Ref<GameObject>& ref : set.elements) {
    if (GameObject* element = ref.get()) {
      if (set.needFade) FadeOut(*element, 0.0f, set.time);
      const Vec3 away = element->transform().localPosition() + offsetOf(*element, set, side);
      engine().tweens().localMove(*element, away, set.time).ease(momentEaseOut);
    }
    // Counted for empty entries too, so they lengthen the wait.
    total += set.time;
  }
  return total;
}

void UIBase::OnCompleteTween() {
  putBack(topElements, kTop);
  putBack(bottomElements, kBottom);
  putBack(leftElements, kLeft);
  putBack(rightElements, kRight);
  gameObject().setActive(false);
}

// Undoes slideOut by subtracting the same offset, so it relies on the slide having finished and on
// the element's rotation and the set's distance being unchanged since.
void UIBase::putBack(const UiElementSet& set, Vec3 side) {
  for (const Ref<GameObject>& ref : set.elements)
    if (GameObject* element = ref.get())
      element->transform().setLocalPosition(element->transform().localPosition() - offsetOf(*element, set, side));
}

void UIBase::ScaleLoopObjects() {
  if (!IsScaleAnim) return;
  for (const Ref<GameObject>& ref : AnimElements.elements)
    if (GameObject* element = ref.get())
      engine().tweens().punchScale(*element, Vec3(kPulse), kPulseSeconds, kPulseVibrato, kPulseElasticity).loops(-1, LoopType::Yoyo);
}

// Works even if IsScaleAnim has been switched off since the pulse began, as only starting checks
// it.
void UIBase::StopScaleLoopObjects() {
  for (const Ref<GameObject>& ref : AnimElements.elements)
    if (GameObject* element = ref.get()) engine().tweens().killTweensOf(*element);
}

}  // namespace pelloran
