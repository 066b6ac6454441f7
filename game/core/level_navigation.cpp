#include "game/core/level_navigation.h"

#include "engine/engine.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/services/ad_script.h"

namespace pelloran {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void hideBanner() {
  if (AdScript* ads = AdScript::instance.get()) ads->hideAdmobBanner();
}

bool hasNextLevel(int level) { return isLevel(successorLevel(level)); }

std::string goOnFrom(int level) {
  if (hasNextLevel(level)) return levelSceneName(successorLevel(level));
  if (const std::optional<World> world = worldOfLevel(level)) Global::world = std::string(worldCode(*world));
  return kLevelSelectScene;
}

}  // namespace pelloran
