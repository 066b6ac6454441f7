#include "game/core/replay_session.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/render/renderer.h"
#include "engine/store/key_value_store.h"
#include "game/core/level_recording.h"
#include "game/core/level_scene_source.h"
#include "game/core/sandbox_config.h"
#include "game/core/shot_replay.h"

namespace pelloran {

namespace {

void copyStore(const std::vector<KeyValueStore::Entry>& entries, KeyValueStore& into) {
  for (const KeyValueStore::Entry& e : entries) {
    if (e.isText)
      into.setString(e.key, e.text);
    else
      into.setInt(e.key, e.integer);
  }
}

}  // namespace

ReplaySession::ReplaySession(Engine& g, const LevelRecording& r, long firstShown, PassEnded ended)
    : game(g),
      recording(r),
      firstShownIndex(static_cast<std::size_t>(std::max(0L, firstShown - r.firstFrame))),
      passEnded(std::move(ended)),
      gameStatics(GameStatics::capture()) {}

ReplaySession::~ReplaySession() {
  // The sandbox's objects may still touch the statics as they go, so they go first.
  sandbox.reset();
  gameStatics.restore();
}

Renderer& ReplaySession::picture() {
  return sandbox && nextIndex >= firstShownIndex ? sandbox->renderer() : game.renderer();
}

bool ReplaySession::heldFrame(float) {
  // The frames are counted here, not when the session is made: the frame that asked for the
  // replay is recorded to its end first.
  if (pass == 0) endIndex = recording.frames.size();
  if (pass == 0 && !startPass()) return false;
  const Input& input = game.input();
  if (input.backKeyDown() || input.pointerDown()) return false;
  if (nextIndex < firstShownIndex) {
    // Catching up unseen, a slice a frame, so a long level does not freeze the window; the
    // game's own last picture stays on screen meanwhile.
    const std::size_t sliceEnd = std::min(firstShownIndex, nextIndex + kCatchUpFramesPerFrame);
    while (nextIndex < sliceEnd) runRecordedFrame(nextIndex++);
    return true;
  }
  if (framesShownOfThis == 0) runRecordedFrame(nextIndex++);
  if (game.renderer().hasWindow()) sandbox->renderer().present();
  const int showings = pass == 1 ? 1 : kSlowMotionFactor;
  if (++framesShownOfThis < showings) return true;
  framesShownOfThis = 0;
  if (nextIndex < endIndex) return true;
  if (passEnded) passEnded(*sandbox);
  return pass == 1 && startPass();
}

bool ReplaySession::startPass() {
  ++pass;
  sandbox.reset();
  if (firstShownIndex >= endIndex) return false;
  recording.statics.restore();
  GameStatics::dropHandles();
  sandbox = std::make_unique<Engine>(sandboxConfig(game.config()));
  sandbox->renderer().drawInto(game.renderer());
  sandbox->addSceneSource(levelSceneSource(game.config().contentDir));
  copyStore(recording.store, sandbox->store());
  sandbox->time() = recording.clock;
  if (!sandbox->loadSceneNow(recording.scene)) {
    game.log().line("ERROR: replay: " + sandbox->lastSceneError());
    return false;
  }
  sandbox->time().frameCount = recording.firstFrame;
  for (ShotReplay* copy : sandbox->findObjectsOfType<ShotReplay>()) copy->playInsideReplay();
  sandbox->playInput(InputScript::fromEntries(recording.events));
  nextIndex = 0;
  framesShownOfThis = 0;
  return true;
}

void ReplaySession::runRecordedFrame(std::size_t index) {
  const LevelRecording::Frame& frame = recording.frames[index];
  sandbox->time().paused = frame.paused;
  sandbox->runFrame(frame.realSeconds);
}

}  // namespace pelloran
