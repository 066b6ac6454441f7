/*
 * Starts the inherited fade with the splash scene, replacing the constructor's length of 2.
 */
#include "game/scenery/fadeoutsplash.h"

#include "engine/core/reflector.h"

namespace pelloran {

void Fadeoutsplash::reflect(TypeInfo& type) { Reflector<Fadeoutsplash>(type, "Fadeoutsplash"); }

void Fadeoutsplash::start() { startFading(kSceneFadeTime); }

}  // namespace pelloran
