#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"
#include "game/menus/common_ui_actions.h"

namespace pelloran {

struct TypeInfo;
class GameObject;

/// One group of a panel's elements that move, fade or scale together, one after the other.
struct UiElementSet {
  /// In stagger order.
  std::vector<Ref<GameObject>> elements;
  /// How far off their resting place the elements slide.
  float distance = 500.0f;
  /// Seconds of each element's slide, fade or scale.
  float time = 0.4f;
  /// Seconds before the first element starts.
  float Delay = 0.0f;
  /// Extra seconds per element: element i starts after Delay + i × elementsDelay.
  float elementsDelay = 0.01f;
  /// The elements also fade while sliding.
  bool needFade = true;

  /// Start delay of element i.
  float delayOf(std::size_t i) const { return Delay + static_cast<float>(i) * elementsDelay; }
};

/// An animated panel: each time it is shown its elements slide in from the four edges, fade in
/// and grow, staggered; on request they slide out and the panel hides itself.
class UIBase : public CommonUIActions {
 public:
  static void reflect(TypeInfo& type);

  UiElementSet topElements;
  UiElementSet bottomElements;
  UiElementSet leftElements;
  UiElementSet rightElements;
  UiElementSet onlyFadeElements;
  /// Elements that pulse (ScaleLoopObjects).
  UiElementSet AnimElements;
  UiElementSet scaleElements;
  Ease momentEaseIn = Ease::OutBack;
  Ease momentEaseOut = Ease::OutBounce;
  /// Master switch of the entry fades (exit fades always run).
  bool needFade = true;
  /// Pulsing is allowed.
  bool IsScaleAnim = false;

  /// Slides, fades and scales every element in from its off-screen start.
  void TweenInAllElements();
  /// Slides and fades the elements out; the panel hides itself once they are done.
  void TweenOutAllElements();
  /// Makes the pulsing elements pulse without end.
  void ScaleLoopObjects();
  void StopScaleLoopObjects();
  /// Fades every image, label and sprite under `gob` in from nothing.
  void FadeIn(GameObject& gob, float delay, float _time);
  /// Fades every image, label and sprite under `gob` out, starting at once (`delay` is unused).
  void FadeOut(GameObject& gob, float delay, float _time);
  /// Grows each scaling element from nothing.
  void ScaleAllElements();
  /// After the exit: the elements back on their resting places, the panel hidden.
  virtual void OnCompleteTween();

  void onEnable() override;

 private:
  // `side` is the edge in the element's own axes: (0, 1) top, (0, -1) bottom, (-1, 0) left, (1, 0) right.
  void slideIn(const UiElementSet& set, Vec3 side);
  float slideOut(const UiElementSet& set, Vec3 side);
  void putBack(const UiElementSet& set, Vec3 side);
};

}  // namespace pelloran
