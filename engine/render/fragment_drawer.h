#pragma once

// Internal to engine/render: draws the pieces of shattered sprites (SpriteFragment).

#include <vector>

#include "engine/render/drawable.h"

namespace pelloran {

class Engine;
class SpriteFragment;

/// Every enabled SpriteFragment of the scene as textured polygons, in the "Default" layer.
class FragmentDrawer final : public Drawable {
 public:
  explicit FragmentDrawer(Engine& engine) : engine(engine) {}
  SortKey sortKey() const override { return SortKey{1, 0}; }
  void draw(RenderContext& context) override;
  /// Only while there are no fragments to draw: the pieces of a shattered sprite fly.
  bool drawSignature(DrawSignature& out) const override;

 private:
  bool hasFragments() const;
  Engine& engine;
  void drawPiece(RenderContext& context, SpriteFragment& piece, const WorldRect& view, float ppu);
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
};

}  // namespace pelloran
