#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/drawable_component.h"

namespace pelloran {

struct TypeInfo;

/// Draws a sprite image (content/art/, SVG or PNG) centred on its object, rotated and scaled by
/// the transform. Its size in local units is the SVG's viewBox / 100; SVGs are rasterised for
/// their size on screen, once per size step.
class SpriteRenderer : public DrawableComponent {
 public:
  static void reflect(TypeInfo& type);

  /// File under content/art/, e.g. "ball.svg"; empty or missing: nothing is drawn.
  std::string sprite;
  /// Tint and alpha, multiplied into the image.
  Color color{};
  bool flipX = false;
  bool flipY = false;

  /// Size in local units (before the transform's scale); 0 when the image is missing.
  Vec2 localSize();
  /// Size in world units, scale included.
  Vec2 worldSize();

  bool worldBounds(WorldRect& out) const override;
  void draw(RenderContext& context) override;
  bool drawSignature(DrawSignature& out) const override;

 private:
  Vec2 sizeFor(const std::string& file) const;
  mutable std::string sizedFile;
  mutable Vec2 cachedSize{0.0f};
};

}  // namespace pelloran
