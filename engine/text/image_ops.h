#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace pelloran {

/// A transparent image of this size.
Image blankImage(int width, int height);
/// The alpha byte at (x, y) from the top-left.
inline std::uint8_t alphaAt(const Image& image, int x, int y) {
  return image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3];
}
/// Draws `source` over `target` with its top-left corner at (x, y), tinted by `tint`.
void blendImage(Image& target, const Image& source, int x, int y, Color tint);

}  // namespace pelloran
