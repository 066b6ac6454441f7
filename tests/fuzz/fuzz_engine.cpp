#include "tests/fuzz/fuzz_engine.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/template_cache.h"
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
    // The values fuzzed are what the game reads, not how SQLite keeps them: a file store syncs
    // every write, which held a target to some 20 inputs a second.
    config.memoryStore = true;
    // The content's templates do not change while a target runs: parsed once, not every input.
    config.templates = std::make_shared<TemplateCache>();
    config.dataDir = (std::filesystem::temp_directory_path() / ("pelloran-fuzz-" + std::to_string(getpid()))).string();
    registerEngineComponents();
    auto made = std::make_unique<Engine>(config);
    prepareGame(*made);
    return made.release();
  }();
  return engine;
}

}  // namespace pelloran::fuzz
