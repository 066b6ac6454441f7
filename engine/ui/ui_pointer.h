#pragma once

#include "engine/core/math.h"

namespace pelloran {

/// A pointer event as UI elements receive it; positions in design pixels, origin bottom-left.
struct UIPointerEvent {
  Vec2 position{0.0f};
  /// Where the pointer went down.
  Vec2 pressPosition{0.0f};
  /// Movement since the last event of this gesture.
  Vec2 delta{0.0f};
};

/// A UI element that takes pointer gestures. The canvas finds the top-most raycast graphic under
/// the pointer and gives the gesture to the nearest handler at or above it: presses and clicks
/// to one that wants clicks, drags to one that wants drags.
class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  /// Takes presses and clicks now (a hidden or non-interactable button does not).
  virtual bool wantsClicks() const { return false; }
  /// Takes drags now.
  virtual bool wantsDrags() const { return false; }
  virtual void onPointerDown(const UIPointerEvent&) {}
  virtual void onPointerUp(const UIPointerEvent&) {}
  /// Down and up on this element without a drag in between.
  virtual void onPointerClick(const UIPointerEvent&) {}
  virtual void onBeginDrag(const UIPointerEvent&) {}
  virtual void onDrag(const UIPointerEvent&) {}
  virtual void onEndDrag(const UIPointerEvent&) {}
};

/// A component on a scroll view's object that wants to hear about its drags (a pager that snaps
/// to pages, for one).
class UIDragListener {
 public:
  virtual ~UIDragListener() = default;
  virtual void onBeginDrag(const UIPointerEvent&) {}
  virtual void onDrag(const UIPointerEvent&) {}
  virtual void onEndDrag(const UIPointerEvent&) {}
};

}  // namespace pelloran
