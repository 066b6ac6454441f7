/*
 * Builds a replay engine's settings from defaults, so game settings not copied here stay behind.
 */
#include "game/core/sandbox_config.h"

namespace pelloran {

EngineConfig sandboxConfig(const EngineConfig& game) {
  EngineConfig config;
  config.headless = true;
  // Replay writes must not reach the saved store.
  config.memoryStore = true;
  config.quietLog = true;
  config.contentDir = game.contentDir;
  config.settingsFile = game.settingsFile;
  config.templates = game.templates;
  config.language = game.language;
  return config;
}

}  // namespace pelloran
