/*
 * Routes menu scene changes to the scene loader and clicks to the audio manager, where a null
 * source means silence.
 */
#include "game/menus/scene_change.h"

#include "engine/engine.h"
#include "game/menus/audio_manager.h"
#include "game/menus/scene_loader.h"

namespace pelloran {

void loadSceneWithOverlay(Engine& engine, std::string_view sceneName) { SceneLoader::LoadAScene(engine, sceneName); }

void playClick(Engine& engine) {
  if (AudioSource* click = AudioManager::soundSource(engine, &AudioManager::ClickSound)) click->play();
}

}  // namespace pelloran
