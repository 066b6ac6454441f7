#pragma once

namespace pelloran {

/// Makes the engine's own component types (sprites, bodies, colliders, camera, UI…) known by
/// name to scene files.
void registerEngineComponents();

}  // namespace pelloran
