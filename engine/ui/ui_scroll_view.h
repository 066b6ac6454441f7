#pragma once

#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/object.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_rect.h"

namespace pelloran {

/// How a scroll view treats content dragged past its ends.
enum class ScrollMovement { Unrestricted = 0, Elastic = 1, Clamped = 2 };
template <>
struct EnumRange<ScrollMovement> {
  static constexpr int first = 0, last = 2;
};

/// Content (a child rectangle) dragged around inside this object's rectangle, horizontally
/// and/or vertically; it keeps gliding after a drag and slows down, and springs back when
/// pulled past its ends. Its drags are passed on to components on the same object that
/// implement UIDragListener.
class UIScrollView : public Component, public UIPointerHandler {
 public:
  static void reflect(TypeInfo& type);

  /// The rectangle that moves; its anchored position is the scroll position.
  Ref<UIRect> content;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  /// Seconds the spring takes to bring over-dragged content back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Speed kept after one second of gliding.
  float decelerationRate = 0.135f;

  /// Content speed, design pixels per second.
  Vec2 velocity() const { return speed; }
  void setVelocity(Vec2 v) { speed = v; }
  bool isDragging() const { return dragging; }

  bool wantsDrags() const override { return isActiveAndEnabled() && content.get() != nullptr; }
  void onBeginDrag(const UIPointerEvent& event) override;
  void onDrag(const UIPointerEvent& event) override;
  void onEndDrag(const UIPointerEvent& event) override;
  void lateUpdate() override;

 private:
  /// How far the content must move to be back inside the view.
  Vec2 overshoot(Vec2 delta) const;
  template <class F>
  void tellListeners(F&& call);

  Vec2 speed{0.0f};
  Vec2 pointerStart{0.0f};
  Vec2 contentStart{0.0f};
  Vec2 lastContentPosition{0.0f};
  bool dragging = false;
};

}  // namespace pelloran
