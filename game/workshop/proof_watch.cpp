/*
 * Replays a recorded play in a second engine that draws into the game's renderer, one sandbox
 * frame for each held frame. The constructor captures the game's statics, the first heldFrame()
 * starts the sandbox, and the destructor puts the statics back. In between they belong to the
 * replay, so the result must be read before this object goes.
 */
#include "game/workshop/proof_watch.h"

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/renderer.h"
#include "game/core/global.h"
#include "game/core/level_scene_source.h"
#include "game/core/levels.h"
#include "game/core/sandbox_config.h"
#include "game/game_app.h"

namespace pelloran {

ProofWatch::ProofWatch(Engine& g, std::string text, int levelNumber, std::string play, Ended whenEnded)
    : game(g),
      levelText(std::move(text)),
      level(levelNumber),
      recording(std::move(play)),
      ended(std::move(whenEnded)),
      gameStatics(GameStatics::capture()) {}

ProofWatch::~ProofWatch() {
  // The sandbox's objects may still touch the statics as they go, so they go first.
  sandbox.reset();
  gameStatics.restore();
}

Renderer& ProofWatch::picture() { return sandbox ? sandbox->renderer() : game.renderer(); }

bool ProofWatch::start() {
  // Set before the work, so a failed start is not tried again.
  started = true;
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(recording, error);
  if (!script || script->events().empty()) {
    game.log().line("ERROR: the clearing play cannot be watched (" + error + ")");
    return false;
  }
  // A last event at frame 500 ends the watch at frame 860.
  lastFrame = script->events().back().frame + kAftermathFrames;
  // The replay must begin from fresh statics to match the recording; the game's own values are
  // already captured.
  resetLevelPlayStatics();
  GameStatics::dropHandles();
  sandbox = std::make_unique<Engine>(sandboxConfig(game.config()));
  sandbox->renderer().drawInto(game.renderer());
  sandbox->addSceneSource([name = levelSceneName(level), this](std::string_view scene) -> std::optional<SceneDocument> {
    if (scene != name) return std::nullopt;
    return buildLevelScene(levelText, "workshop level");
  });
  sandbox->playInput(std::move(script));
  if (!sandbox->loadSceneNow(levelSceneName(level))) {
    game.log().line("ERROR: the clearing play cannot be watched: " + sandbox->lastSceneError());
    return false;
  }
  return true;
}

void ProofWatch::finish() {
  // Without a sandbox the counters would still be the game's own, so they are not consulted.
  const bool cleared = sandbox && Global::count >= Global::target;
  if (ended) ended(cleared);
}

bool ProofWatch::heldFrame(float) {
  if (!started && !start()) {
    finish();
    return false;
  }
  // The game's input is read, not the sandbox's, whose input comes from the recording.
  const Input& input = game.input();
  if (input.backKeyDown() || input.pointerDown() || sandbox->time().frameCount >= lastFrame) {
    finish();
    return false;
  }
  sandbox->runFrame();
  if (game.renderer().hasWindow()) sandbox->renderer().present();
  return true;
}

}  // namespace pelloran
