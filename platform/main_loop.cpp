/*
 * Runs frames back to back until one returns false, then finishes.
 */
#include "platform/main_loop.h"

namespace pelloran {

int runMainLoop(LoopFrame frame, LoopFinish finish) {
  while (frame()) {
  }
  return finish();
}

bool mainLoopPacesFrames() { return false; }

}  // namespace pelloran
