/*
 * Clears the static hasShownAdOneTime on start, so a scene with this component begins with false.
 */
#include "game/services/ad_script_enter.h"

#include "engine/core/reflector.h"

namespace pelloran {

void AdScriptEnter::reflect(TypeInfo& type) { Reflector<AdScriptEnter>(type, "AdScriptEnter"); }

void AdScriptEnter::start() { hasShownAdOneTime = false; }

}  // namespace pelloran
