#pragma once

#include <cstdint>

#include "engine/render/render_types.h"

namespace pelloran {

class DrawSignature;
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
  /// Adds to `out` everything draw() depends on besides the view, so that the renderer may keep
  /// the drawn pixels while the digest stays the same; false (the default) when what it draws
  /// is not fixed by such a digest (it animates by itself, or draws through other objects).
  virtual bool drawSignature(DrawSignature& out) const {
    (void)out;
    return false;
  }

 private:
  friend class Renderer;
  friend class BackdropCache;
  /// Set by the renderer on first registration; breaks ties in the sort.
  std::uint64_t drawSequence = 0;
  /// The digest of the last frame this drawable was looked at by the backdrop cache.
  std::uint64_t lastSignature = 0;
};

}  // namespace pelloran
