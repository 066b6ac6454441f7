#include "engine/demo/demo_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflector.h"

namespace pelloran {

void DemoShuttle::reflect(TypeInfo& type) {
  Reflector<DemoShuttle>(type, "DemoShuttle")
      .field("offset", &DemoShuttle::offset)
      .field("speed", &DemoShuttle::speed)
      .field("pause", &DemoShuttle::pause);
}

void DemoShuttle::start() {
  origin = transform().localPosition();
  startRoutine(shuttle());
}

Routine DemoShuttle::shuttle() {
  for (;;) {
    co_await waitUntil([this] { return !moving; });
    co_await waitSeconds(pause);
    direction = -direction;
    moving = true;
    ++laps;
  }
}

void DemoShuttle::update() {
  if (!moving) return;
  const float length = std::max(0.001f, glm::length(offset));
  progress = std::clamp(progress + direction * speed * engine().time().deltaTime / length, 0.0f, 1.0f);
  if (progress == 0.0f || progress == 1.0f) moving = false;
  transform().setLocalPosition(origin + offset * progress);
}

void DemoSpinner::reflect(TypeInfo& type) {
  Reflector<DemoSpinner>(type, "DemoSpinner").field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
}

void DemoSpinner::update() {
  const float angle = angleZ(transform().localRotation()) + degreesPerSecond * engine().time().deltaTime;
  transform().setLocalRotation(rotationZ(angle));
}

void registerDemoComponents() {
  TypeRegistry::ensure<DemoShuttle>();
  TypeRegistry::ensure<DemoSpinner>();
}

}  // namespace pelloran
