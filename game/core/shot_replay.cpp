#include "game/core/shot_replay.h"

#include <algorithm>
#include <memory>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/level_navigation.h"

namespace pelloran {

namespace {
/// A level of ten minutes records without growing its lists.
constexpr std::size_t kFramesReserved = 36000;
constexpr std::size_t kEventsReserved = 4096;

bool isShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
}  // namespace

void ShotReplay::reflect(TypeInfo& type) {
  Reflector<ShotReplay>(type, "ShotReplay")
      .field("replayShotBtn", &ShotReplay::replayShotBtn)
      .field("replayMarker", &ShotReplay::replayMarker)
      .operation("ReplayLastShot", &ShotReplay::ReplayLastShot);
}

void ShotReplay::awake() {
  // Taken while the scene is built, before its first frame: what a second engine needs to
  // build it the same way.
  Engine& e = engine();
  recording.scene = e.activeSceneName();
  recording.statics = GameStatics::capture();
  recording.clock = e.time();
  recording.frames.reserve(kFramesReserved);
  recording.events.reserve(kEventsReserved);
  setShown(replayShotBtn, false);
  setShown(replayMarker, false);
}

void ShotReplay::start() {
  slingShot = SlingShot::inScene(engine());
  gameManager = engine().findObjectOfType<GameManager>();
}

void ShotReplay::playInsideReplay() {
  insideReplay = true;
  setShown(replayMarker, true);
}

void ShotReplay::update() {
  if (!insideReplay) recordFrame();
  const SlingshotState state = slingShot ? slingShot->slingShootState : SlingshotState::Idle;
  if (state == SlingshotState::BirdFlying && lastSeenState != SlingshotState::BirdFlying)
    lastThrowFrame = engine().time().frameCount;
  lastSeenState = state;
  // Over a result panel the button would sit under the panel, out of reach: there R alone
  // replays. The key is read here rather than as the button's shortcut for that reason.
  // Shown inside a replay too, so that a tap on it lands there as it did in the game.
  setShown(replayShotBtn, offered() && !levelIsOver());
  if (engine().input().keyDown(EngineKey::ReplayShot)) ReplayLastShot();
}

void ShotReplay::recordFrame() {
  const Time& clock = engine().time();
  if (recording.firstFrame < 0) {
    recording.firstFrame = clock.frameCount;
    // Not while the scene is built: a level shows before the store opens. What the first
    // frame's starts wrote is in the copy, and the sandbox's would write the same.
    recording.store = engine().store().entries();
  }
  recording.frames.push_back(LevelRecording::Frame{clock.unscaledDeltaTime, clock.paused});
  for (const InputEvent& event : engine().input().lastFrameEvents())
    recording.events.push_back(InputScript::Entry{clock.frameCount, event});
}

bool ShotReplay::levelIsOver() const {
  if (GameManager::gameState == GameState::Won || GameManager::gameState == GameState::Lost) return true;
  // A bottle that reaches the target, or one in the water, opens its panel before the
  // controller's own result; so does the offer of the extra ball.
  const GameManager* level = gameManager.get();
  return level && (isShown(level->gameOverPanel) || isShown(level->gameFailed) || isShown(level->rewardCanvas));
}

bool ShotReplay::resultIsIn() const {
  if (levelIsOver()) return true;
  return slingShot && slingShot->enabled() && slingShot->slingShootState == SlingshotState::Idle;
}

bool ShotReplay::offered() const {
  return lastThrowFrame >= 0 && resultIsIn() && engine().time().timeScale > 0.0f && !engine().holding();
}

bool ShotReplay::canReplay() const { return !insideReplay && offered(); }

void ShotReplay::ReplayLastShot() {
  if (!canReplay()) return;
  const long firstShown = std::max(recording.firstFrame, lastThrowFrame - kLeadInFrames);
  engine().hold(std::make_unique<ReplaySession>(engine(), recording, firstShown, passEnded));
}

}  // namespace pelloran
