#pragma once

// Internal to engine/render: the frame's still beginning kept as one texture.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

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
/// a held drawable's digest changes. Where the SDL renderer has
/// no render targets every frame is drawn directly.
class BackdropCache {
 public:
  BackdropCache(RenderBackend& backend, Log& log);
  ~BackdropCache();
  BackdropCache(const BackdropCache&) = delete;
  BackdropCache& operator=(const BackdropCache&) = delete;

  /// Off: every frame is drawn directly; what the texture holds is checked again when back on.
  void setEnabled(bool on);
  bool enabled() const { return on; }
  /// The texture's pixels are gone (SDL reset its render targets): composed again when next used.
  void forget() { valid = false; }

  struct Start {
    /// How many of the leading drawables are already on the frame.
    std::size_t drawn = 0;
    /// The texture was composed this frame (the held drawables were drawn into it).
    bool composed = false;
  };
  /// Starts the frame: the background, then as many leading drawables of `ordered` (in draw
  /// order) as the texture holds or can now hold.
  Start begin(std::span<Drawable* const> ordered, RenderContext& context, Color background);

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
  void compose(std::span<Drawable* const> ordered, std::size_t count, RenderContext& context, Color background);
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
  /// This frame's leading digests, and the view of the frame before.
  std::vector<Held> current;
  std::uint64_t lastView = 0;
};

}  // namespace pelloran
