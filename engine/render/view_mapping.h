#pragma once

// Internal to engine/render: where the design screen and the camera land in output pixels.

#include <cmath>

#include "engine/core/math.h"

namespace pelloran {

/// A rectangle of whole output pixels, origin top-left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

/// How the design screen and the main camera map to output pixels this frame.
struct ViewMapping {
  /// Output size in pixels and the letterboxed design area inside it.
  Vec2 outputSize{1280.0f, 720.0f};
  Vec2 contentOffset{0.0f};
  float designScale = 1.0f;
  /// Camera: world position at the centre and output pixels per world unit (0: no camera).
  Vec2 eye{0.0f};
  float pixelsPerUnit = 0.0f;

  Vec2 worldToPixels(Vec2 w) const {
    const Vec2 centre = contentOffset + Vec2(640.0f, 360.0f) * designScale;
    return Vec2(centre.x + (w.x - eye.x) * pixelsPerUnit, centre.y - (w.y - eye.y) * pixelsPerUnit);
  }
  Vec2 designToPixels(Vec2 d) const {
    return Vec2(contentOffset.x + d.x * designScale, contentOffset.y + (720.0f - d.y) * designScale);
  }
  /// The letterboxed design area in whole output pixels, edges rounded alike on both sides:
  /// drawing is clipped to it and screenshots read exactly it.
  PixelRect contentRect() const {
    const int x0 = static_cast<int>(std::lround(contentOffset.x));
    const int y0 = static_cast<int>(std::lround(contentOffset.y));
    const int x1 = static_cast<int>(std::lround(contentOffset.x + 1280.0f * designScale));
    const int y1 = static_cast<int>(std::lround(contentOffset.y + 720.0f * designScale));
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
  }
  Vec2 pixelsToDesign(Vec2 p) const {
    return Vec2((p.x - contentOffset.x) / designScale, 720.0f - (p.y - contentOffset.y) / designScale);
  }
};

}  // namespace pelloran
