/*
 * Plays the click through AudioManager::soundSource, whose null result means silence, not an
 * error.
 */
#include "game/menus/click_sound.h"

#include "engine/engine.h"
#include "game/menus/audio_manager.h"

namespace pelloran {

void playClick(Engine& engine) {
  if (AudioSource* click = AudioManager::soundSource(engine, &AudioManager::ClickSound)) click->play();
}

}  // namespace pelloran
