#include "engine/register_engine_components.h"

namespace pelloran {

void registerEngineComponents() {}

}  // namespace pelloran
