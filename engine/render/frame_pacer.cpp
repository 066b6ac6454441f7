#include "engine/render/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace pelloran {

void FramePacer::setRate(int framesPerSecond) {
  interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, framesPerSecond)));
}

void FramePacer::waitForSlot() {
  Clock::time_point now = Clock::now();
  if (next == Clock::time_point{}) next = now;
  waited = 0.0;
  if (now < next) {
    std::this_thread::sleep_until(next);
    const Clock::time_point woke = Clock::now();
    waited = std::chrono::duration<double>(woke - now).count();
    now = woke;
  }
  // Late, the slots start again from now: catching up would show the next frame early.
  next = std::max(now, next) + interval;
}

}  // namespace pelloran
