#pragma once

#include "engine/core/object.h"

namespace pelloran {

class Engine;
class Explodable;

/// Whether a shattered object's fragments are deleted at the next clean-up (bottles) or stay
/// until the scene ends (blocks).
enum class FragmentCleanUp { WithBrokenBottles, AtSceneEnd };

/// Splits the object into fragments and blasts its neighbours with the scene's blast component
/// (if the scene has one). False when the fracture component is already gone.
bool shatterWithBlast(Engine& engine, const Ref<Explodable>& explodable, FragmentCleanUp cleanUp);

}  // namespace pelloran
