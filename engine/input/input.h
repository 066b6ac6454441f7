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
  enum class Kind {
    PointerPress, PointerMove, PointerRelease, TouchBegin, TouchMove, TouchEnd, BackKey, Wheel, Key,
    KeyRelease, PadPress, PadRelease, PadStick
  };
  Kind kind = Kind::PointerMove;
  Vec2 position{0.0f};
  /// The finger, or the stick axis for PadStick (0 across, 1 up).
  int finger = 0;
  /// Wheel steps (positive away from the user), a key code for Key and KeyRelease, a PadButton
  /// for PadPress and PadRelease, or the axis value (−1 … 1) for PadStick.
  float amount = 0.0f;
};

/// Keys the engine and the game listen for, from the keyboard or a gamepad's buttons.
enum class EngineKey {
  Back = 1, DebugPhysics = 2, Fullscreen = 3, Confirm = 4,
  Left = 5, Right = 6, Up = 7, Down = 8, ZoomIn = 9, ZoomOut = 10, Pause = 11, Mute = 12, Skip = 13,
  ReplayShot = 14,
  // The level workshop's editing keys.
  Undo = 15, Redo = 16, Remove = 17, Duplicate = 18, TurnLeft = 19, TurnRight = 20, NextPiece = 21,
  NextWorld = 22, CycleBalls = 23, CycleTarget = 24, ShareLevel = 25, ImportLevel = 26,
  // Its list of the builder's levels.
  NewLevel = 27, NextLevel = 28, PreviousLevel = 29, DeleteLevel = 30
};
/// Key codes run from 0 to this, exclusive.
constexpr int kKeyCodeCount = 31;

/// Gamepad buttons the game reads; each stands for an engine key (see Input::keyOfButton).
enum class PadButton {
  A = 0, B = 1, Start = 2, LeftShoulder = 3, RightShoulder = 4, DpadUp = 5, DpadDown = 6, DpadLeft = 7, DpadRight = 8,
  Y = 9
};
constexpr int kPadButtonCount = 10;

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
  /// An engine key (or the gamepad button standing for it) went down this frame.
  bool keyDown(EngineKey key) const;
  /// An engine key (or its gamepad button) is down now.
  bool keyHeld(EngineKey key) const;
  /// Spends this frame's press of a key (it pressed a button): keyDown no longer reports it.
  /// keyHeld still does.
  void consumeKey(EngineKey key);
  /// The gamepad's left stick, each axis −1 … 1, y up; zero inside the dead zone.
  Vec2 stick() const;
  /// Stick travel under which the stick counts as centred.
  static constexpr float kStickDeadZone = 0.2f;
  /// The engine key a gamepad button stands for.
  static EngineKey keyOfButton(PadButton button);
  /// Wheel steps this frame. The wheel also zooms as a pinch does: while it turns and no finger
  /// is down, two touches about the screen centre move apart (steps > 0) or together.
  float wheel() const { return wheelSteps; }
  /// Pixels each pinch finger moves per wheel step.
  static constexpr float kPinchPixelsPerStep = 20.0f;
  /// Wheel steps of pinch made each frame a zoom key is held.
  static constexpr float kZoomKeyStepsPerFrame = 0.25f;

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
  void releaseKey(EngineKey key) { inject({InputEvent::Kind::KeyRelease, Vec2(0.0f), 0, static_cast<float>(key)}); }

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
  void setKey(float code, bool down);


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
  std::array<bool, kKeyCodeCount> keysHeld{};
  Vec2 stickAxes{0.0f};
};

}  // namespace pelloran
