#include "game/core/level_buildup.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/core/global.h"

namespace pelloran {

void LevelBuildup::reflect(TypeInfo& type) {
  Reflector<LevelBuildup>(type, "LevelBuildup").field("effect", &LevelBuildup::effect);
}

void LevelBuildup::gather(GameObject& object) {
  objs.emplace_back(&object);
  for (const auto& child : object.children())
    if (child->activeSelf()) gather(*child);
}

void LevelBuildup::start() {
  Instance = this;
  objs.clear();
  gather(gameObject());
  for (std::size_t i = 1; i < objs.size(); ++i) objs[i]->setActive(false);
  // Level 1 keeps its structure hidden until its tutorial is done.
  if (Global::tutorialDisplaye || Global::currentLevel >= 2) startBuildIt();
}

void LevelBuildup::startBuildIt() { startRoutine(BuildIt()); }

Routine LevelBuildup::BuildIt() {
  // Each step waits for its own time from the start, not a step from whenever the last wait
  // ended: waits end on frame boundaries, and the frames over would add up along the structure.
  float due = engine().time().time;
  for (const Ref<GameObject>& entry : objs) {
    // An object destroyed before its turn (a test, a scene event) is simply skipped.
    if (GameObject* object = entry.get()) showWithEffect(*object);
    due += kStepSeconds;
    co_await waitSeconds(due - engine().time().time);
  }
  finished = true;
}

void LevelBuildup::showWithEffect(GameObject& object) {
  object.setActive(true);
  const GameObject* original = effect.get();
  if (&object == &gameObject() || !original) return;
  GameObject& puff = engine().instantiate(*original);
  puff.transform().setWorldPosition(object.transform().worldPosition());
  puff.setActive(true);
  engine().destroy(puff, kEffectSeconds);
}

}  // namespace pelloran
