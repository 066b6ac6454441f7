#pragma once

// Internal to engine/render: the frame's still beginning kept as one texture.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/backdrop_tiles.h"
#include "engine/render/kept_backdrop.h"

struct SDL_Texture;

namespace pelloran {

class Drawable;
class Log;
class RenderBackend;
class RenderContext;

/// Keeps the background and the leading run of drawables that have not changed (the sky and
/// the hills behind a level, usually most of the frame's pixels) composed in one texture of the
/// output's size, and starts each frame with a copy of it while the view and those drawables
/// stay the same.
///
/// A drawable is held only when its draw digest (Drawable::drawSignature) was the same in the
/// frame before, so anything that moves, fades or animates is drawn afresh; the texture is
/// composed again when the view (camera position, zoom, output size, background) changes, or when
/// a held drawable's digest changes; drawables that join the still run are drawn onto it. Where
/// the SDL renderer has
/// no render targets every frame is drawn directly.
///
/// While the camera moves, the frame starts from the back layer kept in tiles of the world
/// (BackdropTiles) instead; a texture composed once the view stands starts from them too.
///
/// With a folder to keep it in, the first backdrop composed for a start's first view is kept
/// (KeptBackdrop), and a later start that begins with the same view and drawables starts from it.
class BackdropCache {
 public:
  /// Keeps a start's first backdrop in `keepFolder` (none when empty).
  BackdropCache(RenderBackend& backend, Log& log, const std::string& keepFolder = {});
  ~BackdropCache();
  BackdropCache(const BackdropCache&) = delete;
  BackdropCache& operator=(const BackdropCache&) = delete;

  /// Off: every frame is drawn directly; what the texture holds is checked again when back on.
  void setEnabled(bool on);
  bool enabled() const { return on; }
  /// The texture's pixels are gone (SDL reset its render targets): composed again when next used.
  void forget() {
    valid = false;
    tiles.forget();
  }
  /// Rasters made ahead have landed: what was kept from a raster of another size is drawn again.
  void sharperRastersLanded();

  struct Start {
    /// How many of the leading drawables are already on the frame.
    std::size_t drawn = 0;
    /// The texture was composed this frame (the held drawables were drawn into it).
    bool composed = false;
  };
  /// For a start's first frame, before its rasters are named: when the kept backdrop shows this
  /// view and the leading drawables of `ordered`, begin() starts from it; returns how many it
  /// holds (their rasters are not needed now). Otherwise the first backdrop composed for this
  /// view and these drawables is kept.
  std::size_t adoptKept(std::span<Drawable* const> ordered, Color background);
  /// Starts the frame: the background, then as many leading drawables of `ordered` (in draw
  /// order, those in view) as the texture or the tiles hold or can now hold. `all` is every
  /// drawable in draw order, none culled: what the tiles are drawn from.
  Start begin(std::span<Drawable* const> ordered, std::span<Drawable* const> all, RenderContext& context,
              Color background);

 private:
  struct Held {
    const Drawable* drawable = nullptr;
    std::uint64_t signature = 0;
    friend bool operator==(const Held&, const Held&) = default;
  };
  /// Digests the leading drawables that have one into `current`; returns how many of them have
  /// the digest they had the frame before.
  std::size_t readSignatures(std::span<Drawable* const> ordered);
  bool holdsCurrent(std::uint64_t view) const;
  bool ensureTarget();
  void compose(std::span<Drawable* const> ordered, std::span<Drawable* const> all, std::size_t count,
               RenderContext& context, Color background);
  /// The frame starts from the tiles: how many leading drawables of `ordered` they show, 0 when
  /// they cannot (nothing drawn then).
  std::size_t startFromTiles(std::span<Drawable* const> ordered, std::span<Drawable* const> all,
                             RenderContext& context, Color background);
  /// When the texture came from the kept backdrop and is given up: names the rasters its
  /// drawables went without, so they are made side by side rather than one by one.
  void leaveKept(std::span<Drawable* const> ordered, RenderContext& context);
  /// Draws the drawables from the last one held up to `count` onto the current target and holds
  /// them (listing their art files when the composition may be kept).
  void drawJoining(std::span<Drawable* const> ordered, std::size_t count, RenderContext& context);
  /// The still run grew past what the texture holds, which is still on it: the newcomers up
  /// to `count` are drawn onto it, which leaves what composing them all would.
  void grow(std::span<Drawable* const> ordered, std::size_t count, RenderContext& context);
  /// Keeps what was just composed when it shows the first frame's view and leading drawables.
  void keepIfFirst();
  void releaseTarget();

  RenderBackend& backend;
  Log& log;
  bool on = true;
  bool unsupported = false;
  SDL_Texture* target = nullptr;
  int targetWidth = 0;
  int targetHeight = 0;
  /// What the texture shows: the drawables in order with their digests, and the view.
  std::vector<Held> held;
  std::uint64_t heldView = 0;
  bool valid = false;
  /// Some of what the texture shows was drawn from a raster of another size.
  bool nearestHeld = false;
  /// This frame's leading digests, and the view of the frame before.
  std::vector<Held> current;
  std::uint64_t lastView = 0;

  BackdropTiles tiles;
  std::optional<KeptBackdrop> kept;
  /// The start's first view and leading digests: what a kept backdrop is made for.
  std::uint64_t firstView = 0;
  std::vector<std::uint64_t> firstSignatures;
  /// A backdrop composed for them is still to be kept.
  bool keepNext = false;
  /// The texture came from the kept backdrop: its drawables may lack rasters.
  bool fromKept = false;
  /// The art files of the composition being kept.
  std::vector<std::string> composedFiles;
};

}  // namespace pelloran
