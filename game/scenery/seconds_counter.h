#pragma once

#include "engine/core/routine.h"

namespace pelloran {

/// The routine the scene counters run: takes one from `timeLeft` after every second of scaled
/// game time, for as long as its owner lives. It never stops at zero.
Routine countDownEverySecond(float& timeLeft);

}  // namespace pelloran
