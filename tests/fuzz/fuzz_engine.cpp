#include "tests/fuzz/fuzz_engine.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/register_engine_components.h"
#include "game/game_app.h"

namespace pelloran::fuzz {

Engine& game() {
  // Never destroyed: the process ends with it, and at exit the table of live objects the engine's
  // objects leave may already be gone.
  static Engine& engine = *[] {
    EngineConfig config;
    config.headless = true;
    config.quietLog = true;
    config.dataDir = (std::filesystem::temp_directory_path() / ("pelloran-fuzz-" + std::to_string(getpid()))).string();
    registerEngineComponents();
    auto made = std::make_unique<Engine>(config);
    prepareGame(*made);
    return made.release();
  }();
  return engine;
}

}  // namespace pelloran::fuzz
