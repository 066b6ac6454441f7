/*
 * Makes blank RGBA images and draws one over another with straight, not premultiplied, alpha,
 * clipping the source to the target.
 */
#include "engine/text/image_ops.h"

#include <algorithm>

namespace pelloran {
namespace {

std::size_t pixelIndex(const Image& image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Image blankImage(int width, int height) {
  Image image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
  return image;
}

void blendImage(Image& target, const Image& source, int x, int y, Color tint) {
  // With x = -3 and a source 10 wide, target columns 0 to 6, if there are that many, are drawn
  // from source column 3 on; no overlap leaves the loops empty.
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + source.width, target.width);
  const int y1 = std::min(y + source.height, target.height);
  const float factor[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f), std::clamp(tint.b, 0.0f, 1.0f)};
  const float tintAlpha = std::clamp(tint.a, 0.0f, 1.0f);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const std::uint8_t* s = &source.rgba[pixelIndex(source, px - x, py - y)];
      std::uint8_t* d = &target.rgba[pixelIndex(target, px, py)];
      const float sa = s[3] / 255.0f * tintAlpha;
      // Besides saving work, this keeps outA above 0 for the division below when both pixels are
      // transparent.
      if (sa <= 0.0f) continue;
      const float da = d[3] / 255.0f;
      const float outA = sa + da * (1.0f - sa);
      for (int i = 0; i < 3; ++i) {
        const float sc = s[i] / 255.0f * factor[i];
        const float dc = d[i] / 255.0f;
        // Dividing by outA takes the alpha weighting out again: half-opaque red over half-opaque
        // blue has outA 0.75 and red 0.5 / 0.75, about 0.67.
        d[i] = toByte((sc * sa + dc * da * (1.0f - sa)) / outA);
      }
      d[3] = toByte(outA);
    }
  }
}

}  // namespace pelloran
