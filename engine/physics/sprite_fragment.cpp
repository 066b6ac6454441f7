/*
 * Registers a fragment's image, colour, outline and texture coordinates under the names by which
 * scene files set them.
 */
#include "engine/physics/sprite_fragment.h"

#include "engine/core/reflector.h"

namespace pelloran {

void SpriteFragment::reflect(TypeInfo& type) {
  Reflector<SpriteFragment>(type, "SpriteFragment")
      .field("sprite", &SpriteFragment::sprite)
      .field("color", &SpriteFragment::color)
      .field("points", &SpriteFragment::points)
      .field("uvs", &SpriteFragment::uvs);
}

}  // namespace pelloran
