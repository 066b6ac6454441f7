#pragma once

// Internal to engine/render: the back layer kept in tiles of the world, scrolled with the camera.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;

namespace pelloran {

class Drawable;
class RenderBackend;
class RenderContext;

/// Keeps the back-most sorting layer (the sky and the hills behind a level), or as much of it as
/// leads without moving (up to a layer that scrolls with the camera at a parallax), drawn at the
/// current zoom into square tiles laid on the world's pixels,
/// so that a frame whose camera moves copies about one screen of tiles instead of drawing every
/// layer. A tile is drawn the first time it shows, and kept until the zoom, the output's scale,
/// the background or the layer changes; the tiles seen least lately are let go past a bound.
///
/// The picture is the one drawing the layer directly gives: the view puts the world on whole
/// output pixels (Renderer), so a tile moves with the camera by whole pixels, 1:1. Only where the
/// backend scrolls by whole pixels (RenderBackend::scrollsByWholePixels).
class BackdropTiles {
 public:
  explicit BackdropTiles(RenderBackend& backend);
  ~BackdropTiles();
  BackdropTiles(const BackdropTiles&) = delete;
  BackdropTiles& operator=(const BackdropTiles&) = delete;

  /// Lets every tile go (their pixels are stale or gone).
  void forget();
  /// Rasters made ahead have landed: tiles drawn from a raster of another size go.
  void sharperRastersLanded() {
    if (nearestShown) forget();
  }
  /// Some tile was drawn from a raster of another size.
  bool holdNearest() const { return nearestShown; }
  /// Reads this frame's back layer from `all` (every drawable, sorted, none culled) and the
  /// view's scale: call once a frame, before draw().
  void track(std::span<Drawable* const> all, Color background);
  /// How many leading drawables of `all` the tiles show this frame (0: none).
  std::size_t held() const { return heldCount; }
  /// Covers the design area of the current target with the tiles of the view (bars around it
  /// black), drawing the tiles not made yet; afterwards drawing is clipped to the design area.
  /// False, with nothing drawn worth keeping, when held() is 0 or tiles cannot be made.
  bool draw(std::span<Drawable* const> all, RenderContext& context, Color background);

 private:
  struct Held {
    const Drawable* drawable = nullptr;
    std::uint64_t signature = 0;
    friend bool operator==(const Held&, const Held&) = default;
  };
  struct Tile {
    int column = 0;
    int row = 0;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastShown = 0;
  };
  /// The zoom, the output's scale and the background: what the tiles' pixels depend on besides
  /// the layer.
  std::uint64_t scaleDigest(Color background) const;
  Tile* find(int column, int row);
  Tile* make(int column, int row, std::span<Drawable* const> all, RenderContext& context, Color background);
  void releaseLeastSeen(std::size_t keep);
  void release(Tile& tile);

  RenderBackend& backend;
  /// A tile could not be made: every frame drawn directly.
  bool unsupported = false;
  /// This frame's and the last frame's back layer with their digests.
  std::vector<Held> current;
  std::vector<Held> previous;
  std::size_t heldCount = 0;
  /// What the tiles show: the layer, and the zoom, output scale and background they were drawn at.
  std::vector<Held> shown;
  std::uint64_t shownScale = 0;
  std::uint64_t lastScale = 0;
  std::vector<Tile> tiles;
  bool nearestShown = false;
  std::uint64_t frame = 0;
};

}  // namespace pelloran
