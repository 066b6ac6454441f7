/*
 * Starts a frame from stored pixels when its view and leading drawables match, and otherwise draws
 * them directly or composes them into a texture. begin() digests the view and the drawables,
 * compares them with the frame before and with what the texture holds, then copies, extends or
 * recomposes it, falling back to tiles or a cleared frame. The held list must stay a prefix of the
 * current one, because drawing resumes at its end. adoptKept() runs ahead of the first begin(),
 * and sets up what keepIfFirst() later stores.
 */
#include "engine/render/backdrop_cache.h"

#include <algorithm>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/draw_signature.h"
#include "engine/render/drawable.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_context.h"

namespace pelloran {

namespace {

std::uint64_t viewDigest(const ViewMapping& v, Color background) {
  DrawSignature d;
  d.add(v.outputSize).add(v.contentOffset).add(v.designScale).add(v.eye).add(v.pixelsPerUnit).add(background);
  return d.value();
}

}  // namespace

BackdropCache::BackdropCache(RenderBackend& b, Log& l, const std::string& keepFolder) : backend(b), log(l), tiles(b) {
  // Without a folder this stays empty: adoptKept() then returns early and keepNext stays false, so
  // keepIfFirst() is not reached with nothing to store into.
  if (!keepFolder.empty()) kept.emplace(log, keepFolder, backend.name());
}

BackdropCache::~BackdropCache() { releaseTarget(); }

void BackdropCache::setEnabled(bool enable) { on = enable; }

void BackdropCache::releaseTarget() {
  if (target) SDL_DestroyTexture(target);
  target = nullptr;
  targetWidth = targetHeight = 0;
  valid = false;
}

// The still count stops at the first changed digest, while reading goes on to the first drawable
// without one. With five digests and only the third changed, `current` gets five entries and the
// result is 2. Each call overwrites lastSignature, so a second call in the same frame would make
// changed drawables look still.
std::size_t BackdropCache::readSignatures(std::span<Drawable* const> ordered) {
  current.clear();
  std::size_t still = 0;
  for (Drawable* d : ordered) {
    DrawSignature signature;
    if (!d->drawSignature(signature)) break;
    if (signature.value() == d->lastSignature && still == current.size()) ++still;
    d->lastSignature = signature.value();
    current.push_back(Held{d, signature.value()});
  }
  return still;
}

// The size test comes first because this form of std::equal would read past the end of a shorter
// `current`.
bool BackdropCache::holdsCurrent(std::uint64_t view) const {
  return valid && view == heldView && held.size() <= current.size() &&
         std::equal(held.begin(), held.end(), current.begin());
}

bool BackdropCache::ensureTarget() {
  SDL_Renderer* sdl = backend.sdl();
  const Vec2 size = backend.outputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (target && w == targetWidth && h == targetHeight) return true;
  releaseTarget();
  if (unsupported) return false;
  if (SDL_RenderTargetSupported(sdl)) target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    // Logged once: without targets every frame is drawn in full, as it always can be.
    unsupported = true;
    log.line(std::string("render: no render target for the backdrop, drawing every frame in full: ") + SDL_GetError());
    return false;
  }
  // The copy replaces every pixel of the frame, 1:1.
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
  targetWidth = w;
  targetHeight = h;
  return true;
}

// The tiles keep their own flag for this, so they may stay when the texture goes, or the reverse.
void BackdropCache::sharperRastersLanded() {
  if (std::exchange(nearestHeld, false)) valid = false;
  tiles.sharperRastersLanded();
}

// Needs `count` to be at least held.size(), and `held` to match the start of `current`. With 3
// held and a count of 5, only indices 3 and 4 are drawn.
void BackdropCache::drawJoining(std::span<Drawable* const> ordered, std::size_t count, RenderContext& context) {
  // Only a composition for the first view can be kept: only its art files are listed.
  backend.listFilesDrawn(keepNext && heldView == firstView ? &composedFiles : nullptr);
  const int nearestBefore = backend.drawnFromNearest();
  for (Drawable* d : ordered.subspan(held.size(), count - held.size())) d->draw(context);
  if (backend.drawnFromNearest() != nearestBefore) nearestHeld = true;
  backend.listFilesDrawn(nullptr);
  held.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(count));
}

// Culling can drop drawables the tiles hold, so matches are counted rather than taking
// tiles.held(). With A, B, C in the tiles and A, C, D in view, the result is 2 and drawing resumes
// at D.
std::size_t BackdropCache::startFromTiles(std::span<Drawable* const> ordered, std::span<Drawable* const> all,
                                          RenderContext& context, Color background) {
  // The tiles hold the leading drawables of `all`; those in view lead `ordered`, in the same order.
  const std::span<Drawable* const> held = all.first(tiles.held());
  std::size_t shown = 0;
  for (const Drawable* d : held)
    if (shown < ordered.size() && ordered[shown] == d) ++shown;
  if (shown == 0 || !tiles.draw(all, context, background)) return 0;
  return shown;
}

void BackdropCache::compose(std::span<Drawable* const> ordered, std::span<Drawable* const> all, std::size_t count,
                            RenderContext& context, Color background) {
  SDL_Renderer* sdl = backend.sdl();
  SDL_SetRenderTarget(sdl, target);
  // Emptied before drawing, since drawJoining() starts at held.size().
  held.clear();
  composedFiles.clear();
  // A composition that may be kept lists every art file it draws: it is drawn in full.
  const bool keeping = keepNext && heldView == firstView;
  const std::size_t fromTiles = keeping ? 0 : startFromTiles(ordered, all, context, background);
  nearestHeld = fromTiles > 0 && tiles.holdNearest();
  // Tiles showing more than `count` drawables are cleared away again and the run is drawn from its
  // first drawable, so the texture holds exactly `count`.
  if (fromTiles > 0 && fromTiles <= count)
    held.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(fromTiles));
  else
    backend.clearFrame(background);
  drawJoining(ordered, count, context);
  SDL_SetRenderTarget(sdl, nullptr);
  valid = true;
}

// Nothing is cleared: newcomers follow the held drawables in draw order, so they belong on top of
// the pixels already there.
void BackdropCache::grow(std::span<Drawable* const> ordered, std::size_t count, RenderContext& context) {
  SDL_Renderer* sdl = backend.sdl();
  SDL_SetRenderTarget(sdl, target);
  backend.clipToContent();
  drawJoining(ordered, count, context);
  SDL_SetRenderTarget(sdl, nullptr);
}

std::size_t BackdropCache::adoptKept(std::span<Drawable* const> ordered, Color background) {
  if (!on || !kept) return 0;
  firstView = viewDigest(backend.view, background);
  // Also primes each lastSignature, so the first begin() can already count these drawables as
  // still.
  readSignatures(ordered);
  firstSignatures.clear();
  for (const Held& h : current) firstSignatures.push_back(h.signature);
  keepNext = !firstSignatures.empty();
  const Vec2 size = backend.outputSize();
  std::optional<KeptBackdrop::Picture> picture =
      keepNext ? kept->load(firstView, firstSignatures, static_cast<int>(size.x), static_cast<int>(size.y)) : std::nullopt;
  // On failure keepNext stays set, so a matching backdrop composed later is stored instead. The
  // row pitch is four bytes per ARGB8888 pixel.
  if (!picture || !ensureTarget() || SDL_UpdateTexture(target, nullptr, picture->pixels, targetWidth * 4) != 0) return 0;
  keepNext = false;
  fromKept = true;
  held.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(picture->held));
  heldView = firstView;
  valid = true;
  return picture->held;
}

// Returning early leaves keepNext set for a later composition. Only digests are compared, and a
// run shorter than the first frame's is accepted.
void BackdropCache::keepIfFirst() {
  const auto sameDigest = [](const Held& h, std::uint64_t digest) { return h.signature == digest; };
  // One drawn from a stand-in raster waits for the sharp ones, which compose it again.
  if (backend.drawnFromNearest() > 0 || heldView != firstView || held.size() > firstSignatures.size() ||
      !std::equal(held.begin(), held.end(), firstSignatures.begin(), sameDigest))
    return;
  // Cleared before the read, so a failed read is not tried again.
  keepNext = false;
  // Four bytes per pixel: 1280 × 720 takes 3,686,400 bytes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight) * 4);
  SDL_Renderer* sdl = backend.sdl();
  SDL_SetRenderTarget(sdl, target);
  const bool read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), targetWidth * 4) == 0;
  SDL_SetRenderTarget(sdl, nullptr);
  const std::span<const std::uint64_t> digests = std::span(firstSignatures).first(held.size());
  if (read) kept->store(firstView, digests, composedFiles, targetWidth, targetHeight, pixels);
}

void BackdropCache::leaveKept(std::span<Drawable* const> ordered, RenderContext& context) {
  // Drawn again, the drawables a kept backdrop held need the rasters their start went without.
  if (std::exchange(fromKept, false)) context.nameRasters(ordered);
}

// With no tiles or kept backdrop, a new view is drawn directly. If six drawables are still next
// frame, they are composed and {6, true} returned; the frame after copies them and returns {6,
// false}. Should the run reach eight, grow() adds two and the result is {8, true}.
BackdropCache::Start BackdropCache::begin(std::span<Drawable* const> ordered, std::span<Drawable* const> all,
                                          RenderContext& context, Color background) {
  if (!on) {
    leaveKept(ordered, context);
    backend.clearFrame(background);
    return {};
  }
  // Runs even when the texture ends up being used, because the tiles judge stillness against the
  // previous call.
  tiles.track(all, background);
  const std::uint64_t view = viewDigest(backend.view, background);
  const bool viewStill = view == lastView;
  lastView = view;
  const std::size_t still = readSignatures(ordered);
  const bool holds = holdsCurrent(view);
  // A longer still run is worth holding, but only once the view has held still too.
  if (holds && (still <= held.size() || !viewStill)) {
    backend.copyFrame(target);
    return Start{held.size(), false};
  }
  if (holds) {
    grow(ordered, still, context);
  } else {
    leaveKept(ordered, context);
    // A view or a drawable that changes this frame may change again the next: drawn directly
    // until it has held still for a frame.
    if (!viewStill || still == 0 || !ensureTarget()) {
      valid = false;
      if (const std::size_t fromTiles = startFromTiles(ordered, all, context, background); fromTiles > 0)
        return Start{fromTiles, false};
      backend.clearFrame(background);
      return {};
    }
    // Set before compose(), which compares it with firstView to decide whether to list art files
    // and bypass the tiles.
    heldView = view;
    compose(ordered, all, still, context, background);
  }
  if (keepNext) keepIfFirst();
  backend.copyFrame(target);
  return Start{still, true};
}

}  // namespace pelloran
