#include "game/core/level_navigation.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/menus/audio_manager.h"
#include "game/services/ad_script.h"

namespace pelloran {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void playClick(Engine& engine) {
  if (AudioSource* click = AudioManager::soundSource(engine, &AudioManager::ClickSound)) click->play();
}

void askAds(std::string_view operation) {
  if (AdScript* ads = AdScript::instance.get()) ads->callOperation(operation);
}

void hideBanner() {
  if (AdScript* ads = AdScript::instance.get()) ads->hideAdmobBanner();
}

void loadBehindOverlay(Engine& engine, std::string_view sceneName) { engine.loadScene(sceneName); }

std::string sceneAfter(int level) {
  const int next = successorLevel(level);
  return isLevel(next) ? levelSceneName(next) : std::string(kLevelSelectScene);
}

void goOnFrom(Engine& engine, int level) {
  if (!isLevel(successorLevel(level)))
    if (const std::optional<World> world = worldOfLevel(level)) Global::world = std::string(worldCode(*world));
  loadBehindOverlay(engine, sceneAfter(level));
}

}  // namespace pelloran
