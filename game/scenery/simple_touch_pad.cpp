/*
 * Turns the drag of one pointer into a unit direction and eases a second, smoothed direction
 * toward it. The pointer events set only the goal; GetDirection() does the easing, so the result
 * moves only when it is queried.
 */
#include "game/scenery/simple_touch_pad.h"

#include <cstdio>

#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

namespace {

Vec2 moveTowards(Vec2 current, Vec2 goal, float maxStep) {
  const Vec2 gap = goal - current;
  const float distance = glm::length(gap);
  // Returning the goal itself avoids overshooting; otherwise a step of 0.25 from (0, 0) toward (1,
  // 0) gives (0.25, 0).
  if (distance <= maxStep || distance == 0.0f) return goal;
  return current + gap / distance * maxStep;
}

Vec2 unitOrZero(Vec2 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec2(0.0f);
}

}  // namespace

void SimpleTouchPad::reflect(TypeInfo& type) {
  Reflector<SimpleTouchPad>(type, "SimpleTouchPad").field("smoothing", &SimpleTouchPad::smoothing);
}

void SimpleTouchPad::awake() {
  direction = Vec2(0.0f);
  touched = false;
}

void SimpleTouchPad::OnPointerDown(std::int32_t id, Vec2 position) {
  if (touched) return;
  touched = true;
  pointerId = id;
  origin = position;
}

void SimpleTouchPad::OnDrag(std::int32_t id, Vec2 position) {
  if (!touched || id != pointerId) return;
  direction = unitOrZero(position - origin);
  char text[64] = {};
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(direction.x),
                static_cast<double>(direction.y));
  engine().log().info(text);
}

void SimpleTouchPad::OnPointerUp(std::int32_t id, Vec2) {
  if (!touched || id != pointerId) return;
  // Clears only the goal, so later queries ease back to zero by `smoothing` each.
  direction = Vec2(0.0f);
  touched = false;
}

Vec2 SimpleTouchPad::GetDirection() {
  smoothDirection = moveTowards(smoothDirection, direction, smoothing);
  return smoothDirection;
}

}  // namespace pelloran
