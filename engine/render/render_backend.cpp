#include "engine/render/render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <thread>

#include <SDL_image.h>
#include <sched.h>

#include "engine/core/content_path.h"
#include "engine/core/log.h"
#include "engine/render/window_icon.h"

namespace pelloran {

namespace {

/// Rasters made ahead that become textures in one frame, at most, and the pixels' bytes past
/// which no more follow the first: an upload of a full-screen layer costs milliseconds.
constexpr int kRastersLandedPerFrame = 3;
constexpr std::size_t kBytesLandedPerFrame = std::size_t{8} << 20;

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;
// Rasters come in eighth-octave steps of their longer side, rounded up: drawn at most 9 %
// smaller than rasterised (half-octave steps drew the forest layers from rasters twice their
// pixels), while a sprite that grows or shrinks is still rasterised a bounded number of times.
constexpr int kStepsPerOctave = 8;
constexpr int kMinStep = 3 * kStepsPerOctave;   // 8 px
constexpr int kMaxStep = 12 * kStepsPerOctave;  // 4096 px
// A raster longer than 256 px not yet kept is first made this many steps smaller (a quarter
// of each side), and then at its size on a worker.
constexpr int kQuickFromStep = 8 * kStepsPerOctave;
constexpr int kQuickStepsDown = 2 * kStepsPerOctave;
// A raster not drawn for this many frames goes when its sprite needs a new size (a zoom).
constexpr std::uint64_t kRasterKeepFrames = 120;

// One raster a core this process may run on: more at once finish no sooner, and each holds its
// pixels meanwhile. The cores it may use, not the machine's (a container, `taskset`).
int rasterWorkers() {
#ifdef __GLIBC__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

bool endsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::char_traits<char>::length(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

float attributeNumber(const std::string& text, const char* name, bool& found) {
  const std::string key = std::string(" ") + name + "=\"";
  const std::size_t at = text.find(key);
  found = at != std::string::npos;
  return found ? std::strtof(text.c_str() + at + key.size(), nullptr) : 0.0f;
}

// Size of an SVG in its own pixels: the viewBox, else width / height.
Vec2 svgSize(const std::string& text) {
  const std::string key = "viewBox=\"";
  if (const std::size_t at = text.find(key); at != std::string::npos) {
    std::istringstream in(text.substr(at + key.size(), 80));
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    in >> x >> y >> w >> h;
    if (w > 0.0f && h > 0.0f) return Vec2(w, h);
  }
  bool hasW = false, hasH = false;
  const float w = attributeNumber(text, "width", hasW);
  const float h = attributeNumber(text, "height", hasH);
  return hasW && hasH ? Vec2(w, h) : Vec2(0.0f);
}

int stepFor(float longSidePixels) {
  const float side = std::max(longSidePixels, 1.0f);
  // The small allowance keeps a size that is a step's own from rounding up past it.
  const float steps = static_cast<float>(kStepsPerOctave) * std::log2(side) - 1e-3f;
  return std::clamp(static_cast<int>(std::ceil(steps)), kMinStep, kMaxStep);
}

// The raster of an SVG of `localSize` for a size step: the step's long side, the SVG's aspect.
std::pair<int, int> rasterPixels(Vec2 localSize, int step) {
  const float longSide = std::round(std::exp2(static_cast<float>(step) / static_cast<float>(kStepsPerOctave)));
  const float aspect = localSize.x / localSize.y;
  const int w = std::max(1, static_cast<int>(std::round(aspect >= 1.0f ? longSide : longSide * aspect)));
  const int h = std::max(1, static_cast<int>(std::round(aspect >= 1.0f ? longSide / aspect : longSide)));
  return {w, h};
}

// SDL_image scales an SVG by the smaller of its two ratios to the size asked for and rounds the
// surface up: where that size's aspect is a little off the art's, the last column or row is only
// partly covered, a faint seam where tiles meet. Only the wholly covered pixels are kept, copied
// once: a large layer's raster is megabytes, and every copy alive at once adds to a start's peak.
Image coveredPixels(SDL_Surface* surface, Vec2 artPixels, int askedWidth, int askedHeight) {
  Image image;
  SDL_Surface* rgba = surface && surface->format->format != SDL_PIXELFORMAT_RGBA32
                          ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)
                          : surface;
  if (!rgba) return image;
  const float scale = std::min(static_cast<float>(askedWidth) / artPixels.x, static_cast<float>(askedHeight) / artPixels.y);
  // The allowance keeps an exact fit from losing its last pixel to rounding.
  image.width = std::clamp(static_cast<int>(std::floor(artPixels.x * scale + 0.01f)), 1, std::max(rgba->w, 1));
  image.height = std::clamp(static_cast<int>(std::floor(artPixels.y * scale + 0.01f)), 1, std::max(rgba->h, 1));
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

RenderBackend::RenderBackend(Log& logTo, std::string artDir, std::string rasterCacheDir, bool headless,
                             bool fullscreen, const std::function<void()>& windowOpened)
    : log(logTo),
      art(std::move(artDir)),
      rasterCache(logTo, std::move(rasterCacheDir)),
      rasterSlots(rasterWorkers()),
      // Half the cores ahead of need: the frames go on meanwhile.
      aheadSlots(std::max(1, rasterWorkers() / 2)) {
  if (!headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log.line(std::string("render: no video (") + SDL_GetError() + "), drawing off screen");
    } else {
      videoStarted = true;
      sdlWindow = SDL_CreateWindow("Pelloran", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDesignWidth,
                                   kDesignHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      // Not before: while a second thread runs, every getc() of Xlib's locale and compose-table
      // reading in SDL's video start takes a lock, some 10 ms more there.
      if (windowOpened) windowOpened();
      if (sdlWindow) {
        setWindowIcon(sdlWindow, art, log);
        // Vertical sync where the driver has it (SDL_RENDER_VSYNC=0 turns it off); else paced.
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
        SDL_RendererInfo info{};
        vsyncOn = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      }
      if (!renderer) {
        log.line(std::string("render: no window (") + SDL_GetError() + "), drawing off screen");
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
      }
    }
  }
  if (!renderer) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) log.line(std::string("render: no software renderer: ") + SDL_GetError());
  }
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // SDL's software rasteriser fills triangles shifted by whole pixels differently (a band's edge
  // row, measured on SDL 2.26), and at some fractional offsets not at all: it keeps the view as
  // the camera gives it, and draws a moving frame in full.
  scrollsWhole = renderer && SDL_RenderTargetSupported(renderer) && name() != "software";
  if (fullscreen) setFullscreen(true);
}

RenderBackend::~RenderBackend() {
  for (SDL_Texture* t : textures)
    if (t) SDL_DestroyTexture(t);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (sdlWindow) SDL_DestroyWindow(sdlWindow);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 RenderBackend::outputSize() const {
  int w = kDesignWidth, h = kDesignHeight;
  if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

bool RenderBackend::fullscreen() const {
  return sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderBackend::setFullscreen(bool on) {
  if (!sdlWindow || on == fullscreen()) return;
  if (!on) {
    SDL_SetWindowFullscreen(sdlWindow, 0);
    SDL_SetWindowBordered(sdlWindow, SDL_TRUE);
    setWindowSize(windowedSize.first, windowedSize.second);
    SDL_SetWindowPosition(sdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  // Where no window manager carries out the request (a bare X server, a kiosk), SDL reports the
  // screen's size while the window keeps its own: the accelerated renderer then draws a screen-
  // sized frame into a window-sized drawable, cut and shifted. Covering the display first makes
  // both agree; a manager that honours the request takes over from there.
  windowedSize = windowSize();
  SDL_Rect display{0, 0, kDesignWidth, kDesignHeight};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(sdlWindow), 0), &display) == 0) {
    SDL_SetWindowBordered(sdlWindow, SDL_FALSE);
    SDL_SetWindowPosition(sdlWindow, display.x, display.y);
    SDL_SetWindowSize(sdlWindow, display.w, display.h);
  }
  SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::pair<int, int> RenderBackend::windowSize() const {
  int w = kDesignWidth, h = kDesignHeight;
  if (sdlWindow) SDL_GetWindowSize(sdlWindow, &w, &h);
  return {w, h};
}

void RenderBackend::setWindowSize(int width, int height) {
  if (!sdlWindow || fullscreen()) return;
  // A remembered size from another screen, or a hand-edited one, never outgrows this screen.
  SDL_Rect usable{0, 0, width, height};
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(sdlWindow), 0), &usable) == 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  SDL_SetWindowSize(sdlWindow, std::max(width, 1), std::max(height, 1));
}

std::string RenderBackend::name() const {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

void RenderBackend::presentFrame(int framesPerSecond) {
  if (!sdlWindow) return;
  if (!vsyncOn) waitForSlot(framesPerSecond);
  SDL_RenderPresent(renderer);
  ++presented;
}

// ---------------------------------------------------------------------------------------------
// Textures

TextureRef RenderBackend::adopt(SDL_Surface* image) {
  TextureRef ref;
  if (!image || !renderer) return ref;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, image);
  if (!t) return ref;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Bodies at rest lie a fraction of a degree off level: rotated with nearest sampling their art
  // shows a step across planks and jagged inner edges. Every renderer, off screen too, blends.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  int id = static_cast<int>(textures.size());
  if (!freeSlots.empty()) {
    id = freeSlots.back();
    freeSlots.pop_back();
    textures[static_cast<std::size_t>(id)] = t;
  } else {
    textures.push_back(t);
  }
  ref.id = id;
  ref.width = image->w;
  ref.height = image->h;
  return ref;
}

SDL_Texture* RenderBackend::texture(TextureRef ref) const {
  if (ref.id < 0 || static_cast<std::size_t>(ref.id) >= textures.size()) return nullptr;
  return textures[static_cast<std::size_t>(ref.id)];
}

RenderBackend::SpriteSource& RenderBackend::source(const std::string& file) {
  auto [it, added] = sprites.try_emplace(file);
  SpriteSource& src = it->second;
  if (!added) return src;
  const bool svg = endsWith(file, ".svg");
  if (!svg && !endsWith(file, ".png")) {
    log.line("render: sprite '" + file + "' is neither .svg nor .png; not drawn");
    return src;
  }
  std::string why;
  switch (readContentFile(art, file, src.bytes, why)) {
    case ContentRead::Missing:
      log.line("render: sprite 'art/" + file + "' not found; not drawn");
      return src;
    case ContentRead::Refused:
      log.line("render: sprite 'art/" + file + "' cannot be read (" + why + "); not drawn");
      return src;
    default:
      break;
  }
  src.svg = svg;
  if (svg) {
    src.localSize = svgSize(src.bytes) / 100.0f;
  } else {
    // A PNG is decoded once; its pixels give its size.
    SDL_Surface* image = IMG_Load_RW(SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size())), 1);
    if (image) {
      src.localSize = Vec2(static_cast<float>(image->w), static_cast<float>(image->h)) / 100.0f;
      src.decoded = adopt(image);
      SDL_FreeSurface(image);
    }
    src.bytes.clear();
  }
  src.loaded = src.localSize.x > 0.0f && src.localSize.y > 0.0f;
  if (!src.loaded) log.line("render: sprite 'art/" + file + "' could not be read; not drawn");
  return src;
}

int RenderBackend::firstStep(int step, const std::string& key) const {
  // A large raster not yet kept is first made a quarter of each side: many times quicker, drawn
  // scaled until the sharp one, made on a worker, is ready.
  if (!drawNearest || step <= kQuickFromStep || rasterCache.has(key)) return step;
  return std::max(step - kQuickStepsDown, kQuickFromStep);
}

RenderBackend::MadeRaster RenderBackend::makeRaster(RasterCache& cache, std::counting_semaphore<>& slots,
                                                    std::string_view svg, Vec2 localSize, int step, int madeStep,
                                                    std::string key) {
  MadeRaster made;
  made.step = step;
  made.key = std::move(key);
  made.cached = cache.load(made.key);
  if (made.cached) return made;
  made.step = madeStep;
  const std::pair<int, int> size = rasterPixels(localSize, madeStep);
  // A bounded number at once: each raster in the making holds its pixels twice.
  slots.acquire();
  SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, size.first, size.second) : nullptr;
  if (in) SDL_RWclose(in);
  made.image = coveredPixels(surface, svgSize(std::string(svg)), size.first, size.second);
  if (surface) SDL_FreeSurface(surface);
  slots.release();
  // SDL keeps its error text per thread: taken here, where the rasteriser ran.
  if (made.image.rgba.empty())
    made.error = SDL_GetError();
  else if (madeStep == step)
    cache.store(made.key, made.image);
  return made;
}

TextureRef RenderBackend::textureFor(const std::string& file, const MadeRaster& made) {
  const TextureRef ref = made.cached ? createTexture(made.cached->rgba(), made.cached->width(), made.cached->height())
                                     : createTexture(made.image);
  if (ref.valid()) return ref;
  // A kept raster no texture can be made of is dropped, so the next start rasterises afresh.
  if (made.cached) rasterCache.forget(made.key);
  log.line("render: sprite 'art/" + file + "' could not be rasterised: " +
           (made.error.empty() ? std::string(SDL_GetError()) : made.error));
  return ref;
}

bool RenderBackend::land(const PendingRaster& p, const MadeRaster& made) {
  const bool sharpens = !p.source->rasters.empty();
  p.source->rasters[made.step] = Raster{textureFor(p.file, made), frame};
  return sharpens;
}

RenderBackend::PendingRaster RenderBackend::startRaster(const std::string& file, SpriteSource& src, int step,
                                                        int madeStep, std::string key,
                                                        std::counting_semaphore<>& slots) {
  // The map's nodes stay put while the frame goes on; the bytes are not changed once read.
  std::future<MadeRaster> made = std::async(std::launch::async, &RenderBackend::makeRaster, std::ref(rasterCache),
                                            std::ref(slots), std::string_view(src.bytes), src.localSize, step,
                                            madeStep, std::move(key));
  return PendingRaster{file, &src, step, std::move(made)};
}

void RenderBackend::prefetch(const std::string& file, SpriteSource& src, int step) {
  for (const PendingRaster& p : pending)
    if (p.source == &src && p.step == step) return;
  std::string key = rasterKey(src, step);
  const int madeStep = firstStep(step, key);
  const std::pair<int, int> size = rasterPixels(src.localSize, madeStep);
  pending.push_back(startRaster(file, src, step, madeStep, std::move(key), rasterSlots));
  // Its texture's memory is faulted in while it is read (windowed: textures may live in our heap).
  if (hasWindow()) heapWarmup.add(static_cast<std::size_t>(size.first) * static_cast<std::size_t>(size.second) * 4);
}

void RenderBackend::finishPrefetch() {
  naming = Naming::Off;
  for (PendingRaster& p : pending) p.made.wait();
  heapWarmup.release();
  for (PendingRaster& p : pending) {
    const MadeRaster made = p.made.get();
    if (!made.cached) ++waitedFor;
    land(p, made);
  }
  heapWarmup.settle();
  pending.clear();
}

TextureRef RenderBackend::nearestWhileMaking(const std::string& file, SpriteSource& src, int step) {
  // The next larger raster scales down sharper than a smaller one scales up.
  auto nearest = src.rasters.lower_bound(step);
  if (nearest == src.rasters.end()) nearest = std::prev(nearest);
  nearest->second.lastDrawn = frame;
  ++nearestDrawn;
  makeAhead(file, src, step);
  return nearest->second.texture;
}

void RenderBackend::makeAhead(const std::string& file, SpriteSource& src, int step) {
  // One at a time a sprite: through a zoom, a raster a step would be made for every step passed,
  // most of them no longer drawn when done. The one asked for last comes once the one being made
  // lands, which draws the sprite again.
  const bool making = std::any_of(ahead.begin(), ahead.end(), [&](const PendingRaster& p) { return p.source == &src; });
  if (!making) ahead.push_back(startRaster(file, src, step, step, rasterKey(src, step), aheadSlots));
}

bool RenderBackend::landRastersMadeAhead() {
  int landed = 0;
  bool sharpened = false;
  // A few a frame: each is a texture upload on this thread.
  std::size_t bytes = 0;
  for (auto it = ahead.begin(); it != ahead.end() && landed < kRastersLandedPerFrame && bytes < kBytesLandedPerFrame;) {
    if (it->made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    const MadeRaster made = it->made.get();
    bytes += made.cached ? static_cast<std::size_t>(made.cached->width()) * static_cast<std::size_t>(made.cached->height()) * 4
                         : made.image.rgba.size();
    sharpened = land(*it, made) || sharpened;
    it = ahead.erase(it);
    ++landed;
  }
  return sharpened;
}

void RenderBackend::releaseUndrawn(SpriteSource& src) {
  for (auto it = src.rasters.begin(); it != src.rasters.end();) {
    if (frame - it->second.lastDrawn > kRasterKeepFrames) {
      releaseTexture(it->second.texture);
      it = src.rasters.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderBackend::noteFileDrawn(const std::string& file) {
  const std::string path = contentFilePath(art, file);
  if (!path.empty() && std::find(filesDrawn->begin(), filesDrawn->end(), path) == filesDrawn->end())
    filesDrawn->push_back(path);
}

std::string RenderBackend::rasterKey(const SpriteSource& src, int step) {
  const std::pair<int, int> size = rasterPixels(src.localSize, step);
  return RasterCache::key(src.bytes, size.first, size.second);
}

TextureRef RenderBackend::sprite(const std::string& file, Vec2 pixelSize) {
  if (filesDrawn) noteFileDrawn(file);
  SpriteSource& src = source(file);
  if (!src.loaded) return {};
  if (!src.svg) return src.decoded;
  const int step = stepFor(std::max(std::abs(pixelSize.x), std::abs(pixelSize.y)));
  if (auto it = src.rasters.find(step); it != src.rasters.end()) {
    it->second.lastDrawn = frame;
    return it->second.texture;
  }
  releaseUndrawn(src);
  if (naming == Naming::Ahead) {
    if (drawNearest && src.rasters.empty()) makeAhead(file, src, step);
    return {};
  }
  // A sprite with a raster at hand is drawn from it when drawn, and waits for nothing.
  if (drawNearest && !src.rasters.empty()) return isPrefetching() ? TextureRef{} : nearestWhileMaking(file, src, step);
  if (isPrefetching()) {
    prefetch(file, src, step);
    return {};
  }
  std::string key = rasterKey(src, step);
  const int madeStep = firstStep(step, key);
  const MadeRaster made = makeRaster(rasterCache, rasterSlots, src.bytes, src.localSize, step, madeStep, std::move(key));
  if (made.step != step) ++nearestDrawn;
  if (!made.cached) ++waitedFor;
  const TextureRef ref = textureFor(file, made);
  src.rasters[made.step] = Raster{ref, frame};
  return ref;
}

Vec2 RenderBackend::spriteLocalSize(const std::string& file) { return source(file).localSize; }

TextureRef RenderBackend::createTexture(const Image& image) {
  return createTexture(image.rgba.data(), image.width, image.height);
}

TextureRef RenderBackend::createTexture(const std::uint8_t* rgba, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // SDL only reads a surface it makes a texture from.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  const TextureRef ref = adopt(s);
  if (s) SDL_FreeSurface(s);
  return ref;
}

void RenderBackend::releaseTexture(TextureRef& ref) {
  if (SDL_Texture* t = texture(ref)) {
    SDL_DestroyTexture(t);
    textures[static_cast<std::size_t>(ref.id)] = nullptr;
    freeSlots.push_back(ref.id);
  }
  ref = {};
}

// ---------------------------------------------------------------------------------------------
// Drawing

// `area` within the bounds left…right × top…bottom, counted for the part of the bounds inside
// the design area.
void RenderBackend::countFilled(float left, float top, float right, float bottom, double area) {
  const PixelRect content = countedArea.value_or(view.contentRect());
  const float w = right - left, h = bottom - top;
  if (w <= 0.0f || h <= 0.0f) return;
  const float visibleW = std::min(right, static_cast<float>(content.x + content.w)) - std::max(left, static_cast<float>(content.x));
  const float visibleH = std::min(bottom, static_cast<float>(content.y + content.h)) - std::max(top, static_cast<float>(content.y));
  if (visibleW <= 0.0f || visibleH <= 0.0f) return;
  filled += area * static_cast<double>(visibleW / w) * static_cast<double>(visibleH / h);
}

namespace {
// A piece at rest lies a hair off level. Turned by less than this many pixels across its long
// side it is drawn level, edges on whole pixels: turned, the software renderer's nearest
// sampling would step its outline by a pixel part-way along or double it, and the half pixel
// of tilt is lost either way.
constexpr float kLevelEnoughPixels = 1.5f;

bool nearlyLevel(const TextureQuad& quad) {
  if (quad.angleDegrees == 0.0f) return true;
  const float reach = std::abs(std::sin(glm::radians(quad.angleDegrees))) * std::max(quad.size.x, quad.size.y);
  return reach <= kLevelEnoughPixels;
}
}  // namespace

void RenderBackend::drawTexture(const TextureQuad& quad) {
  SDL_Texture* t = texture(quad.texture);
  if (!t) return;
  SDL_SetTextureColorMod(t, toByte(quad.tint.r), toByte(quad.tint.g), toByte(quad.tint.b));
  SDL_SetTextureAlphaMod(t, toByte(quad.tint.a));
  const SDL_FRect dst{quad.center.x - quad.size.x * 0.5f, quad.center.y - quad.size.y * 0.5f, quad.size.x,
                      quad.size.y};
  const bool whole = quad.source == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  const float tw = static_cast<float>(quad.texture.width), th = static_cast<float>(quad.texture.height);
  const SDL_Rect src{static_cast<int>(quad.source.x * tw), static_cast<int>(quad.source.y * th),
                     std::max(1, static_cast<int>(quad.source.z * tw)), std::max(1, static_cast<int>(quad.source.w * th))};
  const SDL_Rect* srcRect = whole ? nullptr : &src;
  countFilled(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, static_cast<double>(dst.w) * static_cast<double>(dst.h));
  if (nearlyLevel(quad) && !quad.flipX && !quad.flipY) {
    // Each edge rounded to a whole pixel on its own, so that tiles which meet share their edge:
    // SDL's software renderer truncates position and size apart, opening a column between them.
    const float left = std::round(dst.x), top = std::round(dst.y);
    const SDL_FRect snapped{left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
    SDL_RenderCopyF(renderer, t, srcRect, &snapped);
    return;
  }
  const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer, t, srcRect, &dst, -quad.angleDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void RenderBackend::drawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                 TextureRef ref) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* t = texture(ref);
  const Vec2 texels = t ? Vec2(static_cast<float>(ref.width), static_cast<float>(ref.height)) : Vec2(0.0f);
  guard.prepare(vertices, indices, texels, outputSize());
  const std::vector<RenderVertex>& safeVertices = guard.vertices();
  const std::vector<int>& safeIndices = guard.indices();
  if (safeIndices.empty()) return;
  scratch.resize(safeVertices.size());
  for (std::size_t i = 0; i < safeVertices.size(); ++i) {
    const RenderVertex& v = safeVertices[i];
    scratch[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                            SDL_Color{toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
                            // SDL refuses the whole call for a coordinate a rounding error past 0…1.
                            SDL_FPoint{std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
  }
  if (t) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  for (std::size_t i = 0; i + 2 < safeIndices.size(); i += 3) {
    const Vec2 a = safeVertices[static_cast<std::size_t>(safeIndices[i])].position;
    const Vec2 b = safeVertices[static_cast<std::size_t>(safeIndices[i + 1])].position;
    const Vec2 c = safeVertices[static_cast<std::size_t>(safeIndices[i + 2])].position;
    const double area = 0.5 * std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
    countFilled(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                std::max({a.y, b.y, c.y}), area);
  }
  if (SDL_RenderGeometry(renderer, t, scratch.data(), static_cast<int>(scratch.size()), safeIndices.data(),
                         static_cast<int>(safeIndices.size())) != 0 &&
      !geometryFailed) {
    geometryFailed = true;
    log.line(std::string("render: geometry not drawn: ") + SDL_GetError());
  }
}

void RenderBackend::drawLines(std::span<const Vec2> points, Color color) {
  SDL_SetRenderDrawColor(renderer, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    SDL_RenderDrawLineF(renderer, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
}

void RenderBackend::fillRect(Vec2 topLeft, Vec2 size, Color color) {
  SDL_SetRenderDrawColor(renderer, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
  const SDL_FRect r{topLeft.x, topLeft.y, size.x, size.y};
  countFilled(r.x, r.y, r.x + r.w, r.y + r.h, static_cast<double>(r.w) * static_cast<double>(r.h));
  SDL_RenderFillRectF(renderer, &r);
}

void RenderBackend::clipToContent() {
  const PixelRect area = view.contentRect();
  const SDL_Rect content{area.x, area.y, area.w, area.h};
  SDL_RenderSetClipRect(renderer, &content);
}

bool RenderBackend::hasBars() const {
  const PixelRect area = view.contentRect();
  return area.x > 0 || area.y > 0 || static_cast<float>(area.x + area.w) < view.outputSize.x ||
         static_cast<float>(area.y + area.h) < view.outputSize.y;
}

void RenderBackend::clearBars() {
  if (hasBars()) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  clipToContent();
}

void RenderBackend::fillTarget(Color background) {
  SDL_SetRenderDrawColor(renderer, toByte(background.r), toByte(background.g), toByte(background.b), 255);
  SDL_RenderClear(renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  countFilled(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), static_cast<double>(w) * static_cast<double>(h));
}

void RenderBackend::copyPixels(SDL_Texture* texture, PixelRect at) {
  const SDL_Rect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  countFilled(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.x + at.w),
              static_cast<float>(at.y + at.h), static_cast<double>(at.w) * static_cast<double>(at.h));
}

void RenderBackend::clearFrame(Color background) {
  const PixelRect area = view.contentRect();
  const SDL_Rect content{area.x, area.y, area.w, area.h};
  SDL_RenderSetClipRect(renderer, nullptr);
  const bool bars = hasBars();
  const SDL_Color shade{toByte(background.r), toByte(background.g), toByte(background.b), 255};
  if (bars) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, 255);
    SDL_RenderFillRect(renderer, &content);
  } else {
    // One clear does: a software GL compiles each new kind of draw on first use (about 8 ms for
    // a filled rectangle on llvmpipe), which the first frame then need not wait for.
    SDL_SetRenderDrawColor(renderer, shade.r, shade.g, shade.b, 255);
    SDL_RenderClear(renderer);
  }
  countFilled(static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.x + area.w),
              static_cast<float>(area.y + area.h), static_cast<double>(area.w) * static_cast<double>(area.h));
  clipToContent();
}

void RenderBackend::copyFrame(SDL_Texture* frame) {
  const Vec2 size = outputSize();
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderCopy(renderer, frame, nullptr, nullptr);
  countFilled(0.0f, 0.0f, size.x, size.y, static_cast<double>(size.x) * static_cast<double>(size.y));
  clipToContent();
}

Image RenderBackend::readContent() const {
  Image image;
  if (!renderer) return image;
  const PixelRect content = view.contentRect();
  const SDL_Rect area{content.x, content.y, content.w, content.h};
  image.width = area.w;
  image.height = area.h;
  image.rgba.assign(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4, 0);
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), area.w * 4) != 0) {
    log.line(std::string("render: could not read the frame: ") + SDL_GetError());
    return Image{};
  }
  // A read-back target's alpha means nothing once drawn; a screenshot is opaque.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace pelloran
