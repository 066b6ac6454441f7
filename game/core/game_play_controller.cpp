/*
 * Turns button presses in a level into changes of shared state: the engine's clock scale, the
 * stored sound setting, and the flags in Global and GameScript. The sound icons hold no state of
 * their own and are redrawn from the store on every update. Pausing sets the clock scale to zero,
 * so resuming, replaying and leaving each set it back to one. Leaving loads the level selection
 * directly, while a replay only posts a request.
 */
#include "game/core/game_play_controller.h"

#include <string>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "game/core/global.h"
#include "game/core/level_navigation.h"
#include "game/core/levels.h"
#include "game/menus/click_sound.h"
#include "game/services/ad_script.h"

namespace pelloran {

namespace {
constexpr int kFramesPerSecond = 60;
/// Every this many pauses, counted across levels, ask for an interstitial.
constexpr int kPausesPerInterstitial = 3;
}  // namespace

void GamePlayController::reflect(TypeInfo& type) {
  Reflector<GamePlayController>(type, "GamePlayController")
      .field("gamePausePanel", &GamePlayController::gamePausePanel)
      .field("pauseBtn", &GamePlayController::pauseBtn)
      .field("replayBtn", &GamePlayController::replayBtn)
      .field("sound", &GamePlayController::sound)
      .field("mute", &GamePlayController::mute)
      .operation("pause", &GamePlayController::pause)
      .operation("resume", &GamePlayController::resume)
      .operation("Sound", &GamePlayController::Sound)
      .operation("Mute", &GamePlayController::Mute)
      .operation("Load", &GamePlayController::Load)
      .operation("GoBack", &GamePlayController::GoBack)
      .operation("GoToMain", &GamePlayController::GoToMain);
}

void GamePlayController::awake() { engine().time().targetFrameRate = kFramesPerSecond; }

void GamePlayController::start() {
  KeyValueStore& store = engine().store();
  // A fresh install has no setting yet: sound starts on, and from now on it is stored.
  if (!store.hasKey(kSoundKey)) store.setInt(kSoundKey, 1);
  showSoundIcons(store.getInt(kSoundKey) == 1);
}

void GamePlayController::update() { showSoundIcons(engine().store().getInt(kSoundKey) == 1); }

void GamePlayController::showSoundIcons(bool on) {
  setShown(sound, on);
  setShown(mute, !on);
}

void GamePlayController::showPlayButtons(bool shown) {
  setShown(pauseBtn, shown);
  setShown(replayBtn, shown);
}

void GamePlayController::Sound() {
  // The click is judged by the setting before it changes: turning sound on makes no click.
  playClick(engine());
  showSoundIcons(true);
  engine().store().setInt(kSoundKey, 1);
}

// The click comes before the store is written, so it is still judged by the old setting: switching
// sound off is itself heard.
void GamePlayController::Mute() {
  playClick(engine());
  showSoundIcons(false);
  engine().store().setInt(kSoundKey, 0);
}

void GamePlayController::pause() {
  playClick(engine());
  engine().time().timeScale = 0.0f;
  showPlayButtons(false);
  setShown(gamePausePanel, true);
  AdScript* ads = AdScript::instance.get();
  // Counting up comes before the test: from 0, two pauses give 1 and 2, the third gives 3, resets
  // to 0 and asks. The reset happens even when no AdScript exists, so that turn is used up.
  if (++count >= kPausesPerInterstitial) {
    count = 0;
    if (ads) ads->showGoogleInterstetial();
  }
  if (ads) ads->showAdmobBanner();
}

void GamePlayController::resume() {
  playClick(engine());
  engine().time().timeScale = 1.0f;
  setShown(gamePausePanel, false);
  showPlayButtons(true);
  hideBanner();
}

void GamePlayController::Load() {
  // Set so that GamePlayControllerTut, on waking in the reloaded level, returns early and leaves
  // the pause and replay buttons alone.
  Global::tutorialDisplaye = true;
  ++Global::noOfTries;
  playClick(engine());
  engine().time().timeScale = 1.0f;
  ++Global::retryCount;
  GameScript::sceneName = levelSceneName(Global::currentLevel);
  GameScript::isReplay = true;
}

void GamePlayController::GoBack() {
  Global::noOfTries = 0;
  Global::isSkipActive = false;
  leaveToLevelSelection();
}

void GamePlayController::GoToMain() { leaveToLevelSelection(); }

void GamePlayController::leaveToLevelSelection() {
  playClick(engine());
  // The press may come from a paused level, and the clock scale belongs to the engine, not to this
  // component.
  engine().time().timeScale = 1.0f;
  hideBanner();
  engine().loadScene(kLevelSelectScene);
}

}  // namespace pelloran
