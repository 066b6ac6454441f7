#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_pointer.h"

namespace pelloran {

/// An on-screen pad that turns one tracked pointer's drag into a smoothed direction. Put it on
/// an object with a raycast UI graphic: the canvas hands it the primary pointer (identifier 0).
class SimpleTouchPad : public Component, public UIPointerHandler {
 public:
  static void reflect(TypeInfo& type);

  /// Largest change of the smoothed direction per query.
  float smoothing = 0.0f;

  /// A pointer went down on the pad; tracked unless another one already is.
  virtual void OnPointerDown(std::int32_t pointerId, Vec2 position);
  /// A pointer dragged; only the tracked one sets the direction.
  virtual void OnDrag(std::int32_t pointerId, Vec2 position);
  /// A pointer came up; releasing the tracked one clears the direction.
  virtual void OnPointerUp(std::int32_t pointerId, Vec2 position);

  /// Moves the smoothed direction toward the pointer's direction by at most `smoothing`, once
  /// per call, and returns it.
  Vec2 GetDirection();

  void awake() override;

  bool wantsClicks() const override { return true; }
  bool wantsDrags() const override { return true; }
  void onPointerDown(const UIPointerEvent& event) override { OnPointerDown(0, event.position); }
  void onDrag(const UIPointerEvent& event) override { OnDrag(0, event.position); }
  void onPointerUp(const UIPointerEvent& event) override { OnPointerUp(0, event.position); }

 private:
  Vec2 origin{0.0f};
  Vec2 direction{0.0f};
  Vec2 smoothDirection{0.0f};
  bool touched = false;
  std::int32_t pointerId = 0;
};

}  // namespace pelloran
