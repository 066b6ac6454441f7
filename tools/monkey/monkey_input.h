#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/input/input.h"

namespace pelloran::monkey {

/// Random input as a restless player gives it: taps, drags (the slingshot's pull), touches and
/// pinches, the wheel, the back key and key presses, now and then a number no device sends.
/// The same seed gives the same events.
class MonkeyInput {
 public:
  explicit MonkeyInput(std::uint64_t seed) : random(seed) {}

  /// The events of the next frame (often none).
  std::vector<InputEvent> nextFrame();

 private:
  Vec2 somewhere();
  Vec2 nearby(Vec2 p);
  float hostileNumber();
  void startGesture(std::vector<InputEvent>& out);
  void continueGesture(std::vector<InputEvent>& out);

  std::mt19937_64 random;
  bool dragging = false;
  bool touching = false;
  Vec2 at{0.0f};
  Vec2 drift{0.0f};  // how far a drag moves each frame
  int gestureFrames = 0;
};

}  // namespace pelloran::monkey
