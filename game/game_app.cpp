#include "game/game_app.h"

#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/register_engine_components.h"
#include "game/core/level_scene_source.h"

namespace pelloran {

void registerGameComponents() {
  registerEngineComponents();
}

void prepareGame(Engine& engine) {
  registerGameComponents();
  engine.addSceneSource(levelSceneSource(engine.config().contentDir));
}

int runGame(const EngineConfig& config) {
  Engine engine(config);
  prepareGame(engine);
  if (!config.inputFile.empty()) {
    std::string error;
    auto script = InputScript::load(config.inputFile, error);
    if (!script) {
      engine.log().line("ERROR: input: " + error);
      return 2;
    }
    engine.playInput(std::move(script));
  }
  const std::string scene = config.startScene.empty() ? kFirstScene : config.startScene;
  if (!engine.loadSceneNow(scene)) return 1;
  return engine.run();
}

}  // namespace pelloran
