/*
 * Plays one recording headless in an engine of its own and reads the result back from the game's
 * statics and the engine's store. The statics are reset before the engine exists, and the level
 * text and input are in place before the scene loads.
 */
#include "tools/levelsolver/replay.h"

#include <memory>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tools/levelsolver/level_run.h"
#include "tools/levelsolver/scratch_dir.h"

namespace pelloran::levelsolver {

ReplayOutcome replayRecording(int level, const std::string& script, const std::string& contentDir, long frameLimit,
                              const std::string& levelText) {
  ReplayOutcome outcome;
  resetGameStatics();
  if (level == 1) Global::tutorialDisplaye = true;
  // Declared before the engine so that it is destroyed after it: the folder outlives the store
  // kept there.
  ScratchDir data;
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.contentDir = contentDir;
  config.dataDir = data.str();
  Engine engine(config);
  serveLevelText(engine, level, levelText);
  prepareGame(engine);
  std::unique_ptr<InputScript> input = InputScript::parse(script, outcome.error);
  if (!input) return outcome;
  // The move below empties `input`; this pointer still reaches the script to ask whether it has
  // finished.
  const InputScript* playing = input.get();
  engine.playInput(std::move(input));
  if (!engine.loadSceneNow(levelSceneName(level))) {
    outcome.error = engine.lastSceneError();
    return outcome;
  }
  outcome.loaded = true;
  const std::string starsKey = levelStarsKey(level);
  while (outcome.frames < frameLimit) {
    engine.runFrame();
    ++outcome.frames;
    // A win or loss reached while input remains does not end the run.
    if (!playing->finished()) continue;
    if (engine.store().hasKey(starsKey) || GameManager::gameState == GameState::Lost) break;
  }
  outcome.state = GameManager::gameState;
  outcome.bottlesDown = Global::count;
  outcome.ballsThrown = Global::birdCount;
  outcome.stars = engine.store().getInt(starsKey);
  return outcome;
}

}  // namespace pelloran::levelsolver
