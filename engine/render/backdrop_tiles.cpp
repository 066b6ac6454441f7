#include "engine/render/backdrop_tiles.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/render/draw_signature.h"
#include "engine/render/drawable.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_context.h"

namespace pelloran {

namespace {

/// A tile's side in output pixels: a new column of them as the camera pans costs a fifth of a
/// 720p screen per layer, and a screen takes some two dozen copies.
constexpr int kTileSize = 256;
/// Tiles kept, in screens of them: the way back after a pan is mostly still there.
constexpr std::size_t kScreensKept = 2;

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

BackdropTiles::BackdropTiles(RenderBackend& b) : backend(b) {}

BackdropTiles::~BackdropTiles() { forget(); }

void BackdropTiles::release(Tile& tile) {
  if (tile.texture) SDL_DestroyTexture(tile.texture);
  tile.texture = nullptr;
}

void BackdropTiles::forget() {
  for (Tile& t : tiles) release(t);
  tiles.clear();
  shown.clear();
  nearestShown = false;
}

std::uint64_t BackdropTiles::scaleDigest(Color background) const {
  const ViewMapping& v = backend.view;
  DrawSignature scale;
  scale.add(v.pixelsPerUnit).add(v.designScale).add(background);
  return scale.value();
}

void BackdropTiles::track(std::span<Drawable* const> all, Color background) {
  const std::uint64_t scale = scaleDigest(background);
  const bool scaleStill = scale == lastScale;
  lastScale = scale;
  current.clear();
  const int backLayer = all.empty() ? 0 : all.front()->sortKey().layer;
  bool whole = !all.empty();
  for (Drawable* d : all) {
    if (d->sortKey().layer != backLayer) break;
    DrawSignature signature;
    // A screen drawable or one without a digest in the layer: the layer cannot be kept.
    if (d->space() != DrawSpace::World || !d->drawSignature(signature)) {
      whole = false;
      break;
    }
    current.push_back(Held{d, signature.value()});
  }
  if (!whole) current.clear();
  // Held once the zoom and the layer's leading drawables have stood still for a frame: what
  // changes now may change again (a zoom goes on for frames, a parallax layer with the camera).
  const auto firstChanged = std::mismatch(current.begin(), current.end(), previous.begin(), previous.end()).first;
  const std::size_t still = scaleStill ? static_cast<std::size_t>(firstChanged - current.begin()) : 0;
  // The tiles keep what they show while it stays: growing them would draw them all again.
  const bool shownStays = !shown.empty() && scale == shownScale && shown.size() <= still &&
                          std::equal(shown.begin(), shown.end(), current.begin());
  heldCount = shownStays ? shown.size() : still;
  previous = current;
}

BackdropTiles::Tile* BackdropTiles::find(int column, int row) {
  for (Tile& t : tiles)
    if (t.column == column && t.row == row) return &t;
  return nullptr;
}

BackdropTiles::Tile* BackdropTiles::make(int column, int row, std::span<Drawable* const> all, RenderContext& context,
                                         Color background) {
  SDL_Renderer* sdl = backend.sdl();
  SDL_Texture* texture =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTileSize, kTileSize);
  if (!texture) return nullptr;
  // Copied 1:1 over the frame, replacing what is there.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_Texture* before = SDL_GetRenderTarget(sdl);
  SDL_SetRenderTarget(sdl, texture);
  SDL_RenderSetClipRect(sdl, nullptr);
  // The tile's pixels are the world's pixels [column, row] × kTileSize: the view is shifted so
  // that they land on the texture, and drawing culled to them.
  const ViewMapping screen = backend.view;
  const Vec2 worldPixels(static_cast<float>(column * kTileSize), static_cast<float>(row * kTileSize));
  const Vec2 origin = worldPixels + glm::round(screen.worldToPixels(Vec2(0.0f)));
  backend.view.contentOffset -= origin;
  backend.countFilledWithin(PixelRect{0, 0, kTileSize, kTileSize});
  backend.fillTarget(background);
  const float ppu = screen.pixelsPerUnit;
  const float margin = 1.0f / ppu;
  const WorldRect area{Vec2(worldPixels.x / ppu - margin, -(worldPixels.y + kTileSize) / ppu - margin),
                       Vec2((worldPixels.x + kTileSize) / ppu + margin, -worldPixels.y / ppu + margin)};
  const int nearestBefore = backend.drawnFromNearest();
  for (Drawable* d : all.first(heldCount)) {
    WorldRect bounds;
    if (!d->worldBounds(bounds) || bounds.overlaps(area)) d->draw(context);
  }
  if (backend.drawnFromNearest() != nearestBefore) nearestShown = true;
  backend.view = screen;
  backend.countFilledWithin(std::nullopt);
  SDL_SetRenderTarget(sdl, before);
  tiles.push_back(Tile{column, row, texture, frame});
  return &tiles.back();
}

void BackdropTiles::releaseLeastSeen(std::size_t keep) {
  while (tiles.size() > keep) {
    auto oldest = std::min_element(tiles.begin(), tiles.end(),
                                   [](const Tile& a, const Tile& b) { return a.lastShown < b.lastShown; });
    if (oldest->lastShown == frame) return;
    release(*oldest);
    *oldest = tiles.back();
    tiles.pop_back();
  }
}

bool BackdropTiles::draw(std::span<Drawable* const> all, RenderContext& context, Color background) {
  if (unsupported || heldCount == 0 || !backend.scrollsByWholePixels()) return false;
  const ViewMapping& v = backend.view;
  if (lastScale != shownScale || shown.size() != heldCount ||
      !std::equal(shown.begin(), shown.end(), current.begin())) {
    forget();
    shown.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(heldCount));
    shownScale = lastScale;
  }
  ++frame;
  const Vec2 offset = glm::round(v.worldToPixels(Vec2(0.0f)));
  const int ox = static_cast<int>(offset.x), oy = static_cast<int>(offset.y);
  const PixelRect content = v.contentRect();
  const int c0 = floorDiv(content.x - ox, kTileSize), c1 = floorDiv(content.x + content.w - 1 - ox, kTileSize);
  const int r0 = floorDiv(content.y - oy, kTileSize), r1 = floorDiv(content.y + content.h - 1 - oy, kTileSize);
  // Made first, so the frame's target is switched away from and back once per new tile only.
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      Tile* t = find(c, r);
      if (!t) t = make(c, r, all, context, background);
      if (!t) {
        unsupported = true;
        forget();
        return false;
      }
      t->lastShown = frame;
    }
  backend.clearBars();
  for (const Tile& t : tiles)
    if (t.lastShown == frame)
      backend.copyPixels(t.texture, PixelRect{t.column * kTileSize + ox, t.row * kTileSize + oy, kTileSize, kTileSize});
  releaseLeastSeen(kScreensKept * static_cast<std::size_t>((c1 - c0 + 1) * (r1 - r0 + 1)));
  return true;
}

}  // namespace pelloran
