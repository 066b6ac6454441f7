/*
 * Moves a content rectangle under the pointer and keeps it moving after release. Drag events set
 * the content's anchored position from where the gesture began, while lateUpdate measures the
 * resulting speed during the drag and, once it ends, uses that speed to glide or spring back. Both
 * rely on overshoot() for the correction that brings the content back to the view's edges, and the
 * movement type decides how much of it is applied.
 */
#include "engine/ui/ui_scroll_view.h"

#include <cmath>

#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {
namespace {

// Damped spring toward a target (critically damped, reaches it in about `smoothTime`).
float springToward(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

// Resistance to pulling past an end: the further, the less it follows.
float rubberBand(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result keeps the sign of the pull and stays below the view's size: 100 past the end of a
  // 400 view gives about 48.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void UIScrollView::reflect(TypeInfo& type) {
  Reflector<UIScrollView>(type, "UIScrollView")
      .field("content", &UIScrollView::content)
      .field("horizontal", &UIScrollView::horizontal)
      .field("vertical", &UIScrollView::vertical)
      .field("movementType", &UIScrollView::movementType)
      .field("elasticity", &UIScrollView::elasticity)
      .field("inertia", &UIScrollView::inertia)
      .field("decelerationRate", &UIScrollView::decelerationRate);
}

template <class F>
void UIScrollView::tellListeners(F&& call) {
  for (const auto& c : gameObject().components())
    if (auto* listener = dynamic_cast<UIDragListener*>(c.get()); listener && c->isActiveAndEnabled()) call(*listener);
}

// Tests the content as if it were shifted by `delta`, without moving it. The result is the
// correction, so it points against the pull; an axis that is switched off stays at zero.
Vec2 UIScrollView::overshoot(Vec2 delta) const {
  const UIRect* rect = content.get();
  if (!rect) return Vec2(0.0f);
  const DesignRect view = UIRect::frameOf(gameObject()).rect();
  DesignRect moved = rect->screenRect();
  moved.min += delta;
  moved.max += delta;
  Vec2 out(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    // Content smaller than the view rests against the left or top edge.
    const bool smaller = moved.size()[axis] <= view.size()[axis];
    if (axis == 0) {
      if (smaller || moved.min.x > view.min.x) out.x = view.min.x - moved.min.x;
      else if (moved.max.x < view.max.x) out.x = view.max.x - moved.max.x;
    } else {
      if (smaller || moved.max.y < view.max.y) out.y = view.max.y - moved.max.y;
      else if (moved.min.y > view.min.y) out.y = view.min.y - moved.min.y;
    }
  }
  return out;
}

void UIScrollView::onBeginDrag(const UIPointerEvent& event) {
  UIRect* rect = content.get();
  if (!rect) return;
  dragging = true;
  // Stops any glide left from before; lateUpdate then builds up a new speed from the drag.
  speed = Vec2(0.0f);
  pointerStart = event.pressPosition;  // the content follows the finger from where it went down
  contentStart = rect->anchoredPosition;
  tellListeners([&](UIDragListener& l) { l.onBeginDrag(event); });
}

void UIScrollView::onDrag(const UIPointerEvent& event) {
  UIRect* rect = content.get();
  if (!rect || !dragging) return;
  Vec2 wanted = contentStart + (event.position - pointerStart);
  // An axis that is switched off keeps its current position whatever the pointer does.
  if (!horizontal) wanted.x = rect->anchoredPosition.x;
  if (!vertical) wanted.y = rect->anchoredPosition.y;
  const Vec2 over = overshoot(wanted - rect->anchoredPosition);
  const Vec2 viewSize = UIRect::frameOf(gameObject()).size;
  if (movementType == ScrollMovement::Clamped) wanted += over;
  // Adding the whole correction would land on the edge; taking the rubber band part back leaves
  // the content that far past it. Pulled 100 beyond a 400 view, `over` is -100 and the content
  // shows about 48 beyond.
  if (movementType == ScrollMovement::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (over[axis] != 0.0f) wanted[axis] += over[axis] - rubberBand(over[axis], viewSize[axis]);
  rect->anchoredPosition = wanted;
  // Called after the move, so listeners see the content's new position.
  tellListeners([&](UIDragListener& l) { l.onDrag(event); });
}

void UIScrollView::onEndDrag(const UIPointerEvent& event) {
  // The speed is left alone, since the glide in lateUpdate starts from it.
  dragging = false;
  tellListeners([&](UIDragListener& l) { l.onEndDrag(event); });
}

void UIScrollView::lateUpdate() {
  UIRect* rect = content.get();
  if (!rect) return;
  const float dt = engine().time().unscaledDeltaTime;
  // The drag speed below is divided by this time, so a frame without any is skipped.
  if (dt <= 0.0f) return;
  Vec2 position = rect->anchoredPosition;
  if (!dragging) {
    const Vec2 over = overshoot(Vec2(0.0f));
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == ScrollMovement::Elastic && over[axis] != 0.0f) {
        // The spring also updates the speed, so a glide that runs past the end flows into the pull
        // back.
        position[axis] = springToward(position[axis], position[axis] + over[axis], speed[axis], elasticity, dt);
        if (std::abs(speed[axis]) < 1.0f) speed[axis] = 0.0f;
      } else if (inertia) {
        // Raising the rate to the frame time makes the slowdown independent of frame rate: at
        // 0.135, a speed of 1000 is 135 after one second.
        speed[axis] *= std::pow(decelerationRate, dt);
        // The decay alone would never reach zero, so slow movement is ended here.
        if (std::abs(speed[axis]) < 1.0f) speed[axis] = 0.0f;
        position[axis] += speed[axis] * dt;
      } else {
        speed[axis] = 0.0f;
      }
    }
    if (movementType == ScrollMovement::Clamped) position += overshoot(position - rect->anchoredPosition);
    rect->anchoredPosition = position;
  } else if (inertia) {
    // The speed the content is leaving the drag with, smoothed over a few frames.
    const Vec2 frameSpeed = (position - lastContentPosition) / dt;
    // At 60 frames per second each frame contributes a sixth of the new speed; the cap stops a
    // long frame from overshooting the measured value.
    speed = glm::mix(speed, frameSpeed, std::min(dt * 10.0f, 1.0f));
  }
  // Recorded in gliding frames too, so the first frame of a drag has a recent position to measure
  // from.
  lastContentPosition = rect->anchoredPosition;
}

}  // namespace pelloran
