#include "engine/render/backdrop_cache.h"

#include <algorithm>
#include <string>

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

BackdropCache::BackdropCache(RenderBackend& b, Log& l) : backend(b), log(l) {}

BackdropCache::~BackdropCache() { releaseTarget(); }

void BackdropCache::setEnabled(bool enable) { on = enable; }

void BackdropCache::releaseTarget() {
  if (target) SDL_DestroyTexture(target);
  target = nullptr;
  targetWidth = targetHeight = 0;
  valid = false;
}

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

void BackdropCache::compose(std::span<Drawable* const> ordered, std::size_t count, RenderContext& context,
                            Color background) {
  SDL_Renderer* sdl = backend.sdl();
  SDL_SetRenderTarget(sdl, target);
  backend.clearFrame(background);
  for (std::size_t i = 0; i < count; ++i) ordered[i]->draw(context);
  SDL_SetRenderTarget(sdl, nullptr);
  held.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(count));
  valid = true;
}

BackdropCache::Start BackdropCache::begin(std::span<Drawable* const> ordered, RenderContext& context,
                                          Color background) {
  if (!on) {
    backend.clearFrame(background);
    return {};
  }
  const std::uint64_t view = viewDigest(backend.view, background);
  const bool viewStill = view == lastView;
  lastView = view;
  const std::size_t still = readSignatures(ordered);
  // A longer still run is worth composing again, but only once the view has held still too.
  if (holdsCurrent(view) && (still <= held.size() || !viewStill)) {
    backend.copyFrame(target);
    return Start{held.size(), false};
  }
  // A view or a drawable that changes this frame may change again the next: drawn directly
  // until it has held still for a frame.
  if (!viewStill || still == 0 || !ensureTarget()) {
    valid = false;
    backend.clearFrame(background);
    return {};
  }
  heldView = view;
  compose(ordered, still, context, background);
  backend.copyFrame(target);
  return Start{still, true};
}

}  // namespace pelloran
