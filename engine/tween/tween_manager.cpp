#include "engine/tween/tween_manager.h"

namespace pelloran {

void TweenManager::update(float) {}
void TweenManager::clear() {}

}  // namespace pelloran
