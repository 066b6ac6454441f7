#include "game/core/pop_up_manager.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/global.h"
#include "game/services/ad_script.h"

namespace pelloran {

namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

/// Asks the ad orchestration to run one of its video offers.
void requestVideo(const char* operation) {
  // By name: the orchestration owns its offers, and the pop-ups only forward the player's choice.
  if (AdScript* ads = AdScript::instance.get()) ads->callOperation(operation);
}

}  // namespace

void PopUpManager::reflect(TypeInfo& type) {
  Reflector<PopUpManager>(type, "PopUpManager")
      .field("skipButton", &PopUpManager::skipButton)
      .field("watchVideoPopUp", &PopUpManager::watchVideoPopUp)
      .field("continueVideoPopUp", &PopUpManager::continueVideoPopUp)
      .operation("skipBtnClick", &PopUpManager::skipBtnClick)
      .operation("closePopUp", &PopUpManager::closePopUp)
      .operation("watchRewardVideo", &PopUpManager::watchRewardVideo)
      .operation("watchContinueRewardVideo", &PopUpManager::watchContinueRewardVideo);
}

GameObject* PopUpManager::copyUnderThis(const Ref<GameObject>& original) {
  const GameObject* from = original.get();
  if (!from) return nullptr;
  GameObject& copy = engine().instantiate(*from, &gameObject());
  // Set after the copy has its parent, so the scale of 1 is relative to this object.
  copy.transform().setLocalScale(Vec3(1.0f));
  return &copy;
}

void PopUpManager::start() {
  // Made up front and hidden, so update only has to show it; the skip pair is made on demand
  // instead.
  continueVideoPup = copyUnderThis(continueVideoPopUp);
  setShown(continueVideoPup, false);
}

void PopUpManager::update() {
  // The skip offer outlives the scene, so a replayed level makes its button on the first frame.
  if (Global::isSkipActive && !skipActive) {
    // With either template missing nothing is created and skipActive stays false, so the test runs
    // again next frame.
    if (!skipButton || !watchVideoPopUp) return;
    skipbtn = copyUnderThis(skipButton);
    watchVideoPup = copyUnderThis(watchVideoPopUp);
    setShown(watchVideoPup, false);
    // Set last, once both copies are made; without it every further frame of the offer would add
    // another pair.
    skipActive = true;
  }
  if (Global::isContinuePopActive && !continuePopActive) {
    setShown(continueVideoPup, true);
    continuePopActive = true;
  }
}

void PopUpManager::skipBtnClick() {
  setShown(watchVideoPup, true);
  setShown(skipbtn, false);
}

// Declining leaves the offer standing: isSkipActive and skipActive are untouched, so the same
// button returns and no new copy is made.
void PopUpManager::closePopUp() {
  setShown(watchVideoPup, false);
  setShown(skipbtn, true);
}

void PopUpManager::watchRewardVideo() { requestVideo("watchSkipLevelRewardVideo"); }

void PopUpManager::watchContinueRewardVideo() { requestVideo("watchContinueRewardedVideo"); }

}  // namespace pelloran
