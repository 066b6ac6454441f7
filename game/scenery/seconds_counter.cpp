/*
 * Counts a caller's float down by reference, so that float must outlive the routine.
 */
#include "game/scenery/seconds_counter.h"

namespace pelloran {

Routine countDownEverySecond(float& timeLeft) {
  for (;;) {
    co_await waitSeconds(1.0f);
    timeLeft -= 1.0f;
  }
}

}  // namespace pelloran
