#include "game/core/pop_up_manager.h"

namespace pelloran {

void PopUpManager::resetStatics() {
  skipbtn = Ref<GameObject>();
  watchVideoPup = Ref<GameObject>();
  continueVideoPup = Ref<GameObject>();
}

}  // namespace pelloran
