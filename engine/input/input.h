#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

class Engine;

/// Where a touch is in its life this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on a touch screen. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  /// Movement since the last frame, pixels.
  Vec2 deltaPosition{0.0f};
  /// Seconds since the last frame the touch was reported.
  float deltaTime = 0.0f;
  TouchPhase phase = TouchPhase::Began;
};

/// One input event as a window, a test or a recording gives it.
struct InputEvent {
  enum class Kind { PointerPress, PointerMove, PointerRelease, TouchBegin, TouchMove, TouchEnd, BackKey, Wheel, Key };
  Kind kind = Kind::PointerMove;
  Vec2 position{0.0f};
  int finger = 0;
  /// Wheel steps (positive away from the user), or a key code for Key.
  float amount = 0.0f;
};

/// Keys the engine itself listens for.
enum class EngineKey { Back = 1, DebugPhysics = 2, Fullscreen = 3, Confirm = 4 };
/// Key codes run from 0 to this, exclusive.
constexpr int kKeyCodeCount = 5;

/// Per-frame input state: the primary pointer, touches and the device back key.
/// Events queued during a frame take effect at the start of the next one.
class Input {
 public:
  /// The primary pointer (left button or first finger) went down / is down / came up this frame.
  bool pointerDown() const { return pressedThisFrame; }
  bool pointerHeld() const { return held; }
  bool pointerUp() const { return releasedThisFrame; }
  /// Pointer position in screen pixels, origin bottom-left.
  Vec2 pointerPosition() const { return pointer; }
  /// Pointer position in the world through the scene's main camera (screen pixels without one).
  Vec2 pointerWorldPosition(const Engine& engine) const;

  int touchCount() const { return static_cast<int>(touches.size()); }
  /// The i-th touch (0 ≤ i < touchCount()).
  const Touch& touch(int i) const { return touches[static_cast<std::size_t>(i)]; }

  /// The back key (Escape) went down this frame.
  bool backKeyDown() const { return backPressed; }
  /// An engine key went down this frame.
  bool keyDown(EngineKey key) const;
  /// Wheel steps this frame. The wheel also zooms as a pinch does: while it turns and no finger
  /// is down, two touches about the screen centre move apart (steps > 0) or together.
  float wheel() const { return wheelSteps; }
  /// Pixels each pinch finger moves per wheel step.
  static constexpr float kPinchPixelsPerStep = 20.0f;

  /// Queues an event for the next frame.
  void inject(const InputEvent& event) { queued.push_back(event); }
  void pressPointer(Vec2 p) { inject({InputEvent::Kind::PointerPress, p}); }
  void movePointer(Vec2 p) { inject({InputEvent::Kind::PointerMove, p}); }
  void releasePointer(Vec2 p) { inject({InputEvent::Kind::PointerRelease, p}); }
  void beginTouch(int finger, Vec2 p) { inject({InputEvent::Kind::TouchBegin, p, finger}); }
  void moveTouch(int finger, Vec2 p) { inject({InputEvent::Kind::TouchMove, p, finger}); }
  void endTouch(int finger, Vec2 p) { inject({InputEvent::Kind::TouchEnd, p, finger}); }
  void pressBack() { inject({InputEvent::Kind::BackKey}); }
  void pressKey(EngineKey key) { inject({InputEvent::Kind::Key, Vec2(0.0f), 0, static_cast<float>(key)}); }

  /// Applies the queued events: the state the coming frame reads. `frameSeconds` is the real
  /// time since the last frame (for Touch::deltaTime).
  void beginFrame(float frameSeconds);
  /// Events applied at the last beginFrame(), for recording a session.
  const std::vector<InputEvent>& lastFrameEvents() const { return applied; }

 private:
  void apply(const InputEvent& e, float frameSeconds);
  Touch* findTouch(int finger);
  void ageTouches(float frameSeconds);
  void synthesisePinch(float frameSeconds);

  std::vector<InputEvent> queued;
  std::vector<InputEvent> applied;
  std::vector<Touch> touches;
  Vec2 pointer{0.0f};
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool backPressed = false;
  float wheelSteps = 0.0f;
  std::array<bool, kKeyCodeCount> keys{};
};

}  // namespace pelloran
