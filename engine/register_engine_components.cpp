#include "engine/register_engine_components.h"

#include "engine/core/type_registry.h"
#include "engine/demo/demo_components.h"
#include "engine/render/camera.h"

namespace pelloran {

void registerEngineComponents() {
  // core
  registerDemoComponents();
  // render
  TypeRegistry::ensure<Camera>();
}

}  // namespace pelloran
