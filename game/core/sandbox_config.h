#pragma once

#include "engine/engine_config.h"

namespace pelloran {

/// The settings of a sandboxed engine that plays a level again beside the game's own: the
/// game's content and language, with no window, no file and nothing recorded.
EngineConfig sandboxConfig(const EngineConfig& game);

}  // namespace pelloran
