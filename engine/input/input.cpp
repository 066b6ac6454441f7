#include "engine/input/input.h"

#include <algorithm>

namespace pelloran {

bool Input::keyDown(EngineKey key) const {
  const auto index = static_cast<std::size_t>(key);
  return index < keys.size() && keys[index];
}

Touch* Input::findTouch(int finger) {
  for (Touch& t : touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void Input::ageTouches(float frameSeconds) {
  std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
    t.deltaTime = frameSeconds;
  }
}

void Input::beginFrame(float frameSeconds) {
  pressedThisFrame = false;
  releasedThisFrame = false;
  backPressed = false;
  wheelSteps = 0.0f;
  keys.fill(false);
  ageTouches(frameSeconds);
  applied.swap(queued);
  queued.clear();
  for (const InputEvent& e : applied) apply(e, frameSeconds);
}

void Input::apply(const InputEvent& e, float frameSeconds) {
  switch (e.kind) {
    case InputEvent::Kind::PointerPress:
      pointer = e.position;
      pressedThisFrame = !held;
      held = true;
      break;
    case InputEvent::Kind::PointerMove:
      pointer = e.position;
      break;
    case InputEvent::Kind::PointerRelease:
      pointer = e.position;
      releasedThisFrame = held;
      held = false;
      break;
    case InputEvent::Kind::TouchBegin:
      if (!findTouch(e.finger)) touches.push_back(Touch{e.finger, e.position, Vec2(0.0f), frameSeconds, TouchPhase::Began});
      break;
    case InputEvent::Kind::TouchMove:
      if (Touch* t = findTouch(e.finger)) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
      break;
    case InputEvent::Kind::TouchEnd:
      if (Touch* t = findTouch(e.finger)) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
      }
      break;
    case InputEvent::Kind::BackKey:
      backPressed = true;
      keys[static_cast<std::size_t>(EngineKey::Back)] = true;
      break;
    case InputEvent::Kind::Wheel:
      wheelSteps += e.amount;
      break;
    case InputEvent::Kind::Key: {
      const auto index = static_cast<std::size_t>(e.amount);
      if (index < keys.size()) keys[index] = true;
      break;
    }
  }
}

}  // namespace pelloran
