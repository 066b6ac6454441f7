/*
 * Registers an "Open" operation by reflection that loads the workshop's scene; the component keeps
 * no state of its own.
 */
#include "game/workshop/open_workshop.h"

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "game/workshop/level_workshop.h"

namespace pelloran {

void OpenWorkshop::reflect(TypeInfo& type) { Reflector<OpenWorkshop>(type, "OpenWorkshop").operation("Open", &OpenWorkshop::Open); }

void OpenWorkshop::Open() { engine().loadScene(kWorkshopScene); }

}  // namespace pelloran
