/*
 * Helpers for scene changes and optional objects: an empty handle or an absent AdScript is passed
 * over.
 */
#include "game/core/level_navigation.h"

#include "engine/engine.h"
#include "game/core/levels.h"
#include "game/services/ad_script.h"

namespace pelloran {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void hideBanner() {
  if (AdScript* ads = AdScript::instance.get()) ads->hideAdmobBanner();
}

// The successor is itself checked with isLevel, so goOnFrom builds a scene name only for a real
// level.
bool hasNextLevel(int level) { return isLevel(successorLevel(level)); }

std::string goOnFrom(int level) {
  return hasNextLevel(level) ? levelSceneName(successorLevel(level)) : kLevelSelectScene;
}

}  // namespace pelloran
