#pragma once

#include <functional>

namespace pelloran {

/// One turn of the game's frame loop; false when the game is over.
using LoopFrame = std::function<bool()>;
/// Called once after the last frame; gives the process exit code.
using LoopFinish = std::function<int()>;

/// Runs `frame` until it returns false, then `finish`. On a desktop this loops here and returns
/// finish()'s code. A browser owns its own loop: there the two are kept, called once a display
/// frame after this returns 0, so whatever they capture must own what it uses.
int runMainLoop(LoopFrame frame, LoopFinish finish);

/// Whether runMainLoop paces frames itself (a browser's display frames) or leaves it to them.
bool mainLoopPacesFrames();

}  // namespace pelloran
