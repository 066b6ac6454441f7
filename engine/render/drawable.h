#pragma once

#include <cstdint>

#include "engine/render/render_types.h"

namespace pelloran {

class RenderContext;

/// Where a drawable draws: in the world through the main camera, or on the screen in design
/// pixels (1280 × 720, after the world).
enum class DrawSpace { World, Screen };

/// Draw order: sorting layer (index into kSortingLayerNames), then order in layer; ties keep the
/// order in which drawables were first registered.
struct SortKey {
  int layer = 1;
  int order = 0;
};

/// Anything the renderer draws each frame. Register with Renderer::addDrawable while it should be
/// drawn (components do it in onEnable) and remove it before it goes away (onDisable).
///
/// Each frame the renderer collects the registered drawables, drops World ones whose bounds miss
/// the view, sorts the rest by (layer, order, registration) and calls draw() on each.
class Drawable {
 public:
  virtual ~Drawable() = default;
  /// This frame's place in the draw order.
  virtual SortKey sortKey() const = 0;
  virtual DrawSpace space() const { return DrawSpace::World; }
  /// World-space bounds for culling; false when it has none (always drawn).
  virtual bool worldBounds(WorldRect& out) const {
    (void)out;
    return false;
  }
  /// Draws through the context (called once a frame, in order).
  virtual void draw(RenderContext& context) = 0;

 private:
  friend class Renderer;
  /// Set by the renderer on first registration; breaks ties in the sort.
  std::uint64_t drawSequence = 0;
};

}  // namespace pelloran
