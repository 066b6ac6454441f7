#include "platform/main_loop.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <utility>

namespace pelloran {
namespace {

// The browser calls back with no context of ours, so the running loop lives here, the one
// process-wide state this needs; it is dropped once the game is over.
struct RunningLoop {
  LoopFrame frame;
  LoopFinish finish;
};
std::unique_ptr<RunningLoop> running;

void oneFrame() {
  if (running->frame()) return;
  emscripten_cancel_main_loop();
  const int code = running->finish();
  std::printf("game over: exit code %d\n", code);
  running.reset();
}

}  // namespace

int runMainLoop(LoopFrame frame, LoopFinish finish) {
  running = std::make_unique<RunningLoop>(RunningLoop{std::move(frame), std::move(finish)});
  // 0 frames a second: the browser's display frames (requestAnimationFrame). Not simulating an
  // endless loop lets main() return, so nothing on its stack is left half alive.
  emscripten_set_main_loop(oneFrame, 0, false);
  return 0;
}

bool mainLoopPacesFrames() { return true; }

}  // namespace pelloran
