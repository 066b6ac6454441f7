#pragma once

#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace pelloran {

class GameObject;

/// How far a dropped piece must move, on each axis, to touch the nearest neighbour's edge it
/// almost touches: resting on a top, hanging under a bottom, or side by side with a side, where
/// the two overlap on the other axis. An axis with no edge within `reach` has none.
struct EdgeSnap {
  std::optional<float> x;
  std::optional<float> y;
};
EdgeSnap snapToEdges(const WorldRect& moving, std::span<const WorldRect> neighbours, float reach);

/// The box around an object's solid colliders and its children's, in the world; none without any.
std::optional<WorldRect> colliderBox(const GameObject& object);

}  // namespace pelloran
