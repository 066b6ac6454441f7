/*
 * Turns queued input events into state that stays fixed for one frame: the pointer, touches, keys
 * and the stick. beginFrame drives it: it clears the one-frame flags, ages the touches, applies
 * the queued events in order, then derives a two-finger pinch from the wheel and zoom keys. The
 * pinch comes last because it needs the frame's full wheel total and the final key and touch
 * lists. Held keys, the held pointer and the stick carry over from frame to frame until an event
 * changes them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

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

// With no main camera the pointer's screen position comes back unconverted.
Vec2 Input::pointerWorldPosition(const Engine& engine) const {
  const Camera* camera = Camera::main(engine);
  return camera ? Vec2(camera->screenToWorldPoint(Vec3(pointer, 0.0f))) : pointer;
}

void Input::synthesisePinch(float frameSeconds) {
  // A real finger lifted this frame still counts, since ended touches stay listed until the next
  // ageTouches.
  const bool realFinger = std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return !isPinchFinger(t.fingerId); });
  const float zoomKeys = static_cast<float>(keyHeld(EngineKey::ZoomIn)) - static_cast<float>(keyHeld(EngineKey::ZoomOut));
  const float steps = wheelSteps + zoomKeys * kZoomKeyStepsPerFrame;
  // Opposite wheel turns, or both zoom keys held together, cancel to exactly zero and also end the
  // pinch.
  if (steps == 0.0f || realFinger) {
    // The pinch ends the frame after the wheel stops (or a real finger arrives).
    for (Touch& t : touches)
      if (isPinchFinger(t.fingerId)) t.phase = TouchPhase::Ended;
    return;
  }
  std::erase_if(touches, [](const Touch& t) { return isPinchFinger(t.fingerId); });
  // Each frame starts from the same span, so a long scroll never runs out of screen.
  const float half = std::max(10.0f, kPinchRestHalfSpan + steps * kPinchPixelsPerStep);
  // The deltas are measured from the resting span. If the steps add 50 pixels, half is 250: the
  // fingers sit at x 390 and 890 with deltas -50 and +50, so they seem to come from 440 and 840.
  // Zooming out far stops at half 10, which keeps the fingers from crossing.
  const Vec2 move(half - kPinchRestHalfSpan, 0.0f);
  touches.push_back(Touch{kPinchFingerA, kScreenCentre - Vec2(half, 0.0f), -move, frameSeconds, TouchPhase::Moved});
  touches.push_back(Touch{kPinchFingerB, kScreenCentre + Vec2(half, 0.0f), move, frameSeconds, TouchPhase::Moved});
}

bool Input::keyDown(EngineKey key) const {
  const auto index = static_cast<std::size_t>(key);
  return index < keys.size() && keys[index];
}

bool Input::keyHeld(EngineKey key) const {
  const auto index = static_cast<std::size_t>(key);
  return index < keysHeld.size() && keysHeld[index];
}

// Hides the press from later readers in this frame; keyHeld still reports the key. Back is
// recorded in two places, so both are cleared.
void Input::consumeKey(EngineKey key) {
  const auto index = static_cast<std::size_t>(key);
  if (index < keys.size()) keys[index] = false;
  if (key == EngineKey::Back) backPressed = false;
}

// The dead zone is tested on the length of both axes together. Past it the raw axes are returned,
// not rescaled from the edge.
Vec2 Input::stick() const {
  const float travel = std::sqrt(stickAxes.x * stickAxes.x + stickAxes.y * stickAxes.y);
  return travel < kStickDeadZone ? Vec2(0.0f) : stickAxes;
}

EngineKey Input::keyOfButton(PadButton button) {
  switch (button) {
    case PadButton::A: return EngineKey::Confirm;
    case PadButton::B: return EngineKey::Back;
    case PadButton::Start: return EngineKey::Pause;
    case PadButton::LeftShoulder: return EngineKey::ZoomOut;
    case PadButton::RightShoulder: return EngineKey::ZoomIn;
    case PadButton::DpadUp: return EngineKey::Up;
    case PadButton::DpadDown: return EngineKey::Down;
    case PadButton::DpadLeft: return EngineKey::Left;
    case PadButton::DpadRight: return EngineKey::Right;
    case PadButton::Y: return EngineKey::Skip;
  }
  return EngineKey::Confirm;
}

namespace {

// Checked as a float first: converting one outside the integer's range is undefined.
bool inRange(float code, int count) { return code >= 0.0f && code < static_cast<float>(count); }

}  // namespace

// A press and release within one frame leaves keyDown true and keyHeld false, so a quick tap is
// still seen. NaN fails the range check and is dropped.
void Input::setKey(float code, bool down) {
  if (!inRange(code, kKeyCodeCount)) return;
  const auto index = static_cast<std::size_t>(code);
  keysHeld[index] = down;
  if (!down) return;
  keys[index] = true;
  if (index == static_cast<std::size_t>(EngineKey::Back)) backPressed = true;
}

// The pointer goes stale once touches gains or loses an element.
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
  // After the swap, queued holds the previous frame's events, hence the clear. The two vectors
  // trade buffers, so their storage is reused.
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
        // Deltas add up over the frame: moves from 100 to 104 to 110 give 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A finger that lands and moves in one frame stays Began, so its start is not lost.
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
      // Sets no held state, because this event has no matching release.
      keys[static_cast<std::size_t>(EngineKey::Back)] = true;
      break;
    case InputEvent::Kind::Wheel:
      wheelSteps += e.amount;
      break;
    case InputEvent::Kind::Key:
    case InputEvent::Kind::KeyRelease:
      setKey(e.amount, e.kind == InputEvent::Kind::Key);
      break;
    case InputEvent::Kind::PadPress:
    case InputEvent::Kind::PadRelease:
      if (inRange(e.amount, kPadButtonCount))
        setKey(static_cast<float>(keyOfButton(static_cast<PadButton>(static_cast<int>(e.amount)))),
               e.kind == InputEvent::Kind::PadPress);
      break;
    case InputEvent::Kind::PadStick:
      // Clamp would let NaN through, so a non-finite reading is skipped and the axis keeps its
      // last value.
      if (!std::isfinite(e.amount)) break;
      if (e.finger == 0) stickAxes.x = std::clamp(e.amount, -1.0f, 1.0f);
      if (e.finger == 1) stickAxes.y = std::clamp(e.amount, -1.0f, 1.0f);
      break;
  }
}

}  // namespace pelloran
