/*
 * Rewrites the line's points on each update from the game clock and two sine waves, keeping no
 * state between frames.
 */
#include "game/scenery/water_surface.h"

#include <cmath>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"

namespace pelloran {

void WaterSurface::reflect(TypeInfo& type) {
  Reflector<WaterSurface>(type, "WaterSurface")
      .field("line", &WaterSurface::line)
      .field("halfWidth", &WaterSurface::halfWidth)
      .field("level", &WaterSurface::level)
      .field("amplitude", &WaterSurface::amplitude)
      .field("wavelength", &WaterSurface::wavelength)
      .field("speed", &WaterSurface::speed);
}

void WaterSurface::update() {
  LineRenderer* surface = line.get();
  // The wavelength is a divisor below, so zero or less leaves the line untouched.
  if (!surface || wavelength <= 0.0f) return;
  const float t = engine().time().time * speed;
  const float k = 2.0f * glm::pi<float>() / wavelength;
  surface->setPositionCount(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // Runs from -halfWidth at the first point to +halfWidth at the last; dividing by kPoints - 1
    // makes both ends exact.
    const float x = -halfWidth + 2.0f * halfWidth * static_cast<float>(i) / static_cast<float>(kPoints - 1);
    // A long swell and a shorter ripple running the other way: the surface never repeats itself.
    const float y = level + amplitude * (std::sin(k * x - t) + 0.5f * std::sin(1.9f * k * x + 1.3f * t));
    // The waves add up to at most 1.5 amplitudes, so the defaults keep y within 0.35 ± 0.06.
    surface->setPosition(i, Vec3(x, y, 0.0f));
  }
}

}  // namespace pelloran
