#pragma once

#include <chrono>

namespace pelloran {

/// Shows frames at a steady cadence where no vertical sync does: each present waits for its
/// slot, the slots a frame's time apart, so a frame's cost does not reach the time between two
/// pictures. A late frame is shown at once and the slots start again from it.
class FramePacer {
 public:
  /// Frames per second to keep to (1 at least).
  void setRate(int framesPerSecond);
  /// Sleeps until the next slot (not at all when it has passed), then takes it.
  void waitForSlot();
  /// Seconds the last waitForSlot() slept.
  double lastWaitSeconds() const { return waited; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration interval = std::chrono::microseconds(16667);
  /// The next slot; the clock's epoch until the first frame.
  Clock::time_point next{};
  double waited = 0.0;
};

}  // namespace pelloran
