#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pelloran {

/// What a fragment of a shattered sprite draws: its part of the sprite's image, as a convex
/// polygon in the fragment object's local space with texture coordinates (u right, v up,
/// 0…1 across the whole sprite image, flips already applied).
class SpriteFragment : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The sprite image (as SpriteRenderer::sprite) the piece was cut from.
  std::string sprite;
  Color color{};
  /// The piece's outline, local to the fragment's object, and one texture coordinate per point.
  std::vector<Vec2> points;
  std::vector<Vec2> uvs;
};

}  // namespace pelloran
