/*
 * Starts the inherited fade with the scene, replacing the constructor's length of 10.
 */
#include "game/scenery/fadeout.h"

#include "engine/core/reflector.h"

namespace pelloran {

void Fadeout::reflect(TypeInfo& type) {
  Reflector<Fadeout>(type, "Fadeout");
}

void Fadeout::start() { startFading(kSceneFadeTime); }

}  // namespace pelloran
