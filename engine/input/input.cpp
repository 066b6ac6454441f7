#include "engine/input/input.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace pelloran {

namespace {

// Finger ids of the pinch the wheel makes; far from any real finger's.
constexpr int kPinchFingerA = 1 << 20;
constexpr int kPinchFingerB = kPinchFingerA + 1;
constexpr float kPinchRestHalfSpan = 200.0f;
constexpr Vec2 kScreenCentre{640.0f, 360.0f};

bool isPinchFinger(int finger) { return finger == kPinchFingerA || finger == kPinchFingerB; }

}  // namespace

Vec2 Input::pointerWorldPosition(const Engine& engine) const {
  const Camera* camera = Camera::main(engine);
  return camera ? Vec2(camera->screenToWorldPoint(Vec3(pointer, 0.0f))) : pointer;
}

void Input::synthesisePinch(float frameSeconds) {
  const bool realFinger = std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return !isPinchFinger(t.fingerId); });
  if (wheelSteps == 0.0f || realFinger) {
    // The pinch ends the frame after the wheel stops (or a real finger arrives).
    for (Touch& t : touches)
      if (isPinchFinger(t.fingerId)) t.phase = TouchPhase::Ended;
    return;
  }
  std::erase_if(touches, [](const Touch& t) { return isPinchFinger(t.fingerId); });
  // Each frame starts from the same span, so a long scroll never runs out of screen.
  const float half = std::max(10.0f, kPinchRestHalfSpan + wheelSteps * kPinchPixelsPerStep);
  const Vec2 move(half - kPinchRestHalfSpan, 0.0f);
  touches.push_back(Touch{kPinchFingerA, kScreenCentre - Vec2(half, 0.0f), -move, frameSeconds, TouchPhase::Moved});
  touches.push_back(Touch{kPinchFingerB, kScreenCentre + Vec2(half, 0.0f), move, frameSeconds, TouchPhase::Moved});
}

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
  synthesisePinch(frameSeconds);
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
    case InputEvent::Kind::Key:
      // Checked as a float first: converting one outside the integer's range is undefined.
      if (e.amount >= 0.0f && e.amount < static_cast<float>(keys.size())) keys[static_cast<std::size_t>(e.amount)] = true;
      break;
  }
}

}  // namespace pelloran
