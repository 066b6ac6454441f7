#pragma once

#include "engine/core/math.h"

namespace pelloran {

class Engine;
class GameObject;

/// Lays the rail a mover runs on, from `from` to `to` (local to `owner`, the mover, whose child
/// `moved` travels between them), with a bolt at each end: a platform gliding through the sky
/// then rides something the player can see. A sideways rail runs just under the moved object,
/// an upright one behind its middle. Drawing only.
void layTrack(Engine& engine, GameObject& owner, GameObject& moved, Vec2 from, Vec2 to);

}  // namespace pelloran
