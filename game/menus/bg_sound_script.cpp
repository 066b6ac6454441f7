#include "game/menus/bg_sound_script.h"

#include "engine/core/game_object.h"
#include "engine/core/reflector.h"
#include "engine/engine.h"

namespace pelloran {

void BGSoundScript::reflect(TypeInfo& type) { Reflector<BGSoundScript>(type, "BGSoundScript"); }

void BGSoundScript::awake() {
  if (Instance && &Instance->gameObject() != &gameObject()) {
    // Switched off at once as well, so the copy's audio never starts.
    gameObject().setActive(false);
    engine().destroy(gameObject());
    return;
  }
  Instance = Ref<BGSoundScript>(*this);
  engine().dontDestroyOnLoad(gameObject());
}

}  // namespace pelloran
