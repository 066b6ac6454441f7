#include "game/core/level_navigation.h"

#include "engine/engine.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/menus/scene_loader.h"
#include "game/services/ad_script.h"

namespace pelloran {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void hideBanner() {
  if (AdScript* ads = AdScript::instance.get()) ads->hideAdmobBanner();
}

std::string sceneAfter(int level) {
  const int next = successorLevel(level);
  return isLevel(next) ? levelSceneName(next) : std::string(kLevelSelectScene);
}

void goOnFrom(Engine& engine, int level) {
  if (!isLevel(successorLevel(level)))
    if (const std::optional<World> world = worldOfLevel(level)) Global::world = std::string(worldCode(*world));
  SceneLoader::LoadAScene(engine, sceneAfter(level));
}

}  // namespace pelloran
