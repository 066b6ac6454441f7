#pragma once

// Internal to engine/render: keeps triangles inside what SDL's software rasteriser computes right.
//
// That rasteriser maps texels with `texel(vertex 2) × doubled triangle area` in 32-bit integers
// (SDL 2.26, SDL_triangle.c). A big triangle over a big texture overflows it and draws torn,
// shifted copies of the picture, or reads outside the texture. Its edge functions overflow too
// once coordinates run into the tens of thousands of pixels.

#include <span>
#include <vector>

#include "engine/render/render_types.h"

namespace pelloran {

/// Rewrites a triangle list so that every triangle is drawn right by SDL's software rasteriser.
///
/// Each triangle is turned (keeping its winding) so that its corner with the smallest texel
/// coordinates comes last, which alone keeps quads whose corner sits at a texture origin exact
/// at any size. When some triangle still overflows, the whole list is split into quarters at
/// edge midpoints, level by level, so neighbours keep sharing their edges (no cracks); pieces
/// wholly outside the output are dropped.
class TriangleGuard {
 public:
  /// Fills vertices() / indices() from the input; `texels` is the texture's size in pixels
  /// (0 for plain triangles), `output` the render target's size in pixels.
  void prepare(std::span<const RenderVertex> vertices, std::span<const int> indices, Vec2 texels, Vec2 output);

  const std::vector<RenderVertex>& vertices() const { return outVertices; }
  const std::vector<int>& indices() const { return outIndices; }

 private:
  bool safe(const RenderVertex* corner[3]) const;
  bool offOutput(const RenderVertex* corner[3]) const;
  float texelReach(const RenderVertex& v) const;
  int turn(const RenderVertex* corner[3]) const;
  void splitAll();

  Vec2 texelSize{0.0f};
  Vec2 outputSize{0.0f};
  std::vector<RenderVertex> outVertices;
  std::vector<int> outIndices;
  std::vector<RenderVertex> splitScratch;
};

}  // namespace pelloran
