/*
 * Carries out the result panel's buttons, which the scene reaches by the operation names
 * registered in reflect. Each one plays the click, hides the banner and normally changes the
 * scene, while the try count and the skip offer live in Global and so outlast that change. A retry
 * adds to the count; leaving for the selection or the next level clears both.
 */
#include "game/core/menuctrl.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/global.h"
#include "game/core/level_navigation.h"
#include "game/core/levels.h"
#include "game/menus/click_sound.h"
#include "game/menus/scene_loader.h"
#include "game/services/ad_script.h"

namespace pelloran {

namespace {
void resetAds() {
  if (AdScript* ads = AdScript::instance.get()) ads->resetData();
}
}  // namespace

void menuctrl::reflect(TypeInfo& type) {
  Reflector<menuctrl>(type, "menuctrl")
      .operation("Load", &menuctrl::Load)
      .operation("GoBack", &menuctrl::GoBack)
      .operation("NextLevel", &menuctrl::NextLevel);
}

void menuctrl::Load() {
  Global::tutorialDisplaye = true;
  ++Global::noOfTries;
  playClick(engine());
  resetAds();
  hideBanner();
  SceneLoader::LoadAScene(engine(), levelSceneName(Global::currentLevel));
}

void menuctrl::GoBack() {
  Global::noOfTries = 0;
  Global::isSkipActive = false;
  playClick(engine());
  hideBanner();
  engine().loadScene(kLevelSelectScene);
}

void menuctrl::NextLevel() {
  hideBanner();
  resetAds();
  playClick(engine());
  Global::noOfTries = 0;
  Global::isSkipActive = false;
  const float sinceLastAd = engine().time().time - Global::lastAdDisplayTime;
  // After the last level there is nothing to continue to: no continue video.
  const int level = Global::currentLevel;
  if (hasNextLevel(level) && sinceLastAd > Global::backFillAdGapToContinue && Global::isRewardVidAvail) {
    // The continue video takes over; it loads the successor level when it ends.
    Global::isContinuePopActive = true;
    // No scene is loaded on this path; PopUpManager::update polls the flag and shows its pop-up.
    return;
  }
  SceneLoader::LoadAScene(engine(), goOnFrom(level));
}

}  // namespace pelloran
