#pragma once

namespace pelloran::levelsolver {

/// Puts every process-wide game static back to its start value, so that each run of a level in
/// this process starts exactly as a fresh game would.
void resetGameStatics();

}  // namespace pelloran::levelsolver
