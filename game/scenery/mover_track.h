#pragma once

#include "engine/core/math.h"

namespace pelloran {

class Engine;
class GameObject;

/// Lays the rail a mover runs on, from `from` to `to` (local to `owner`, the mover, whose child
/// `moved` travels between them), with a bolt at each end: a platform gliding through the sky
/// then rides something the player can see. A sideways rail runs just under the moved object (over
/// it when the object stands upright), an upright one behind its middle, behind every piece.
/// Drawing only.
void layTrack(Engine& engine, GameObject& owner, GameObject& moved, Vec2 from, Vec2 to);

/// Stands a rotating mover (`rotor`, turning about its own middle) on what holds it: a hub over
/// its axle and, behind every piece, a post of the world's own material from the axle down to
/// the ground (objects tagged "ground"; none when there is no ground under it). Drawing only.
void raisePost(Engine& engine, GameObject& rotor);

}  // namespace pelloran
