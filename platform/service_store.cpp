/*
 * Supplies the current time in whole seconds, dropping any fraction of one.
 */
#include "platform/service_store.h"

#include <chrono>

namespace pelloran {

std::int64_t systemWallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace pelloran
