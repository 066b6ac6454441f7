#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace pelloran {

/// An RGBA image in memory, 8 bits a channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// The pixel at (x, y) from the top-left, channels 0…1.
  Color pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
  }
};

/// A texture held by the renderer. Valid for the frame it was asked for (sprite textures, which
/// are let go once no longer drawn at their size) or until released (textures made with
/// RenderContext::createTexture).
struct TextureRef {
  int id = -1;
  /// Size of the texture in pixels.
  int width = 0;
  int height = 0;
  bool valid() const { return id >= 0; }
};

/// One vertex of drawn geometry: output pixels (origin top-left), colour, texture coordinate.
struct RenderVertex {
  Vec2 position{0.0f};
  Color color{};
  Vec2 uv{0.0f};
};

/// A textured, rotated rectangle in output pixels.
struct TextureQuad {
  TextureRef texture;
  /// Centre and size in output pixels (origin top-left).
  Vec2 center{0.0f};
  Vec2 size{0.0f};
  /// Counter-clockwise on screen, degrees (world convention).
  float angleDegrees = 0.0f;
  bool flipX = false;
  bool flipY = false;
  Color tint{};
  /// Part of the texture to draw, in 0…1 texture coordinates: x, y (top-left), width, height.
  glm::vec4 source{0.0f, 0.0f, 1.0f, 1.0f};
};

/// An axis-aligned rectangle in world units.
struct WorldRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool overlaps(const WorldRect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

}  // namespace pelloran
