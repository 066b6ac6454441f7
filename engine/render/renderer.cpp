#include "engine/render/renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include <SDL_image.h>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/input/sdl_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/backdrop_cache.h"
#include "engine/render/camera.h"
#include "engine/render/draw_signature.h"
#include "engine/render/fragment_drawer.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_context.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/text_rasterizer.h"

namespace pelloran {

namespace {
/// The longest a minimised or hidden window's frame sleeps waiting for an event.
constexpr int kRestingWaitMs = 100;
}  // namespace

/// The physics debug view (while on) and lines handed in for one frame, drawn over the world.
struct Renderer::DebugLines final : Drawable {
  std::vector<Vec2> points;
  std::vector<Color> colors;
  long frame = -1;
  SortKey sortKey() const override { return SortKey{kUiSortingLayer - 1, INT_MAX}; }
  void draw(RenderContext& context) override {
    Vec2 segment[2];
    PhysicsWorld& physics = context.engine().physics();
    if (physics.debugDrawEnabled())
      for (const DebugLine& line : physics.debugLines()) {
        segment[0] = context.worldToPixels(line.from);
        segment[1] = context.worldToPixels(line.to);
        if (line.from == line.to) {
          context.fillRect(segment[0] - Vec2(2.0f), Vec2(4.0f), line.color);
          continue;
        }
        context.drawLines(segment, line.color);
      }
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
      segment[0] = context.worldToPixels(points[i]);
      segment[1] = context.worldToPixels(points[i + 1]);
      context.drawLines(segment, colors[i / 2]);
    }
  }
  // Fixed only while it draws nothing: the debug view's lines follow the bodies.
  bool drawSignature(DrawSignature& out) const override {
    out.add(false);
    return points.empty() && !engine->physics().debugDrawEnabled();
  }
  Engine* engine = nullptr;
};

Renderer::Renderer(Engine& e, const std::function<void()>& windowOpened)
    : engine(e),
      ownBackend(std::make_unique<RenderBackend>(e.log(), e.config().contentDir + "/art", e.config().cacheDir,
                                                 e.config().headless, e.config().fullscreen, windowOpened)),
      backend(ownBackend.get()),
      backdrop(std::make_unique<BackdropCache>(*backend, e.log(), e.config().cacheDir)),
      debugLines(std::make_unique<DebugLines>()),
      fragments(std::make_unique<FragmentDrawer>(e)) {
  addDrawable(*fragments);
  debugLines->engine = &engine;
  addDrawable(*debugLines);
  ownBackend->setDrawNearestWhileMaking(e.config().drawNearestRaster.value_or(!e.config().headless));
}

// Defaulted here, where DebugLines is a complete type, as deleting it through its unique_ptr
// requires.
Renderer::~Renderer() = default;

bool Renderer::hasWindow() const { return backend->hasWindow(); }
void Renderer::setFullscreen(bool on) { backend->setFullscreen(on); }
bool Renderer::fullscreen() const { return backend->fullscreen(); }
void Renderer::setWindowSize(int width, int height) { backend->setWindowSize(width, height); }
std::pair<int, int> Renderer::windowSize() const { return backend->windowSize(); }
Vec2 Renderer::outputSize() const { return backend->outputSize(); }
std::string Renderer::backendName() const { return backend->name(); }

// ---------------------------------------------------------------------------------------------
// Events

bool Renderer::pumpEvents() {
  if (!backend->hasWindow()) return true;
  updateView();
  // The letterbox in window points, which is what SDL reports the pointer in.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(backend->window(), &ww, &wh);
  const ViewMapping& v = backend->view;
  const float pointsPerPixel = static_cast<float>(std::max(ww, 1)) / std::max(v.outputSize.x, 1.0f);
  const Letterbox letterbox{v.contentOffset * pointsPerPixel, v.designScale * pointsPerPixel,
                            Vec2(static_cast<float>(ww), static_cast<float>(wh))};
  if (!gamepads) gamepads = std::make_unique<Gamepads>();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    gamepads->handle(e, engine.input());
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      backdrop->forget();
      redrawNeeded = true;
    }
    // Another window's focus or state (a dialog, an input method) is not ours.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(backend->window()))
      handleWindowEvent(e.window.event);
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) backend->toggleFullscreen();
    if (std::optional<InputEvent> event = translateSdlEvent(e, letterbox)) engine.input().inject(*event);
  }
  engine.time().paused = minimised || !focused;
  return open;
}

void Renderer::handleWindowEvent(int event) {
  switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised = false;
      redrawNeeded = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden = false;
      redrawNeeded = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      redrawNeeded = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      break;
    default:
      break;
  }
}

// Goes from window points to output pixels to design pixels, using the view as updateView() last
// left it. Without a window the point is taken to be in output pixels already.
Vec2 Renderer::windowToScreen(Vec2 windowPoint) const {
  Vec2 pixels = windowPoint;
  if (SDL_Window* w = backend->window()) {
    // With high-DPI the drawable has more pixels than the window has points.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    const Vec2 out = backend->outputSize();
    pixels = windowPoint * Vec2(out.x / static_cast<float>(std::max(ww, 1)), out.y / static_cast<float>(std::max(wh, 1)));
  }
  return backend->view.pixelsToDesign(pixels);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void Renderer::addDrawable(Drawable& drawable) {
  if (std::find(drawables.begin(), drawables.end(), &drawable) != drawables.end()) return;
  // The sequence is given once and kept through removal, so a drawable added again returns to its
  // old place among those of equal layer and order.
  if (drawable.drawSequence == 0) drawable.drawSequence = nextSequence++;
  drawables.push_back(&drawable);
  drawablesAdded = true;
}

void Renderer::removeDrawable(Drawable& drawable) {
  auto it = std::find(drawables.begin(), drawables.end(), &drawable);
  if (it != drawables.end()) drawables.erase(it);
  std::erase(unseen, &drawable);
}

void Renderer::submitWorldLines(std::span<const Vec2> points, Color color) {
  const long frame = engine.time().frameCount;
  // The first call in a new frame drops the lines of earlier ones; later calls in the same frame
  // add to them. An odd point at the end of `points` is ignored.
  if (debugLines->frame != frame) {
    debugLines->points.clear();
    debugLines->colors.clear();
    debugLines->frame = frame;
  }
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    debugLines->points.push_back(points[i]);
    debugLines->points.push_back(points[i + 1]);
    debugLines->colors.push_back(color);
  }
}

void Renderer::setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer) { text = std::move(rasterizer); }

void Renderer::setBackdropCache(bool on) { backdrop->setEnabled(on); }
bool Renderer::backdropCache() const { return backdrop->enabled(); }

Vec2 Renderer::spriteLocalSize(const std::string& file) { return backend->spriteLocalSize(file); }

namespace {
// Moves the eye by less than a pixel so that the world's origin lands on a whole output pixel:
// what stands in the world then moves with the camera by whole pixels, all alike, and the back
// layer's tiles show what drawing it shows.
void placeWorldOnWholePixels(ViewMapping& v) {
  const Vec2 centre = v.contentOffset + Vec2(640.0f, 360.0f) * v.designScale;
  const Vec2 origin(std::round(centre.x - v.eye.x * v.pixelsPerUnit), std::round(centre.y + v.eye.y * v.pixelsPerUnit));
  v.eye = Vec2((centre.x - origin.x) / v.pixelsPerUnit, (origin.y - centre.y) / v.pixelsPerUnit);
}
}  // namespace

void Renderer::updateView() {
  ViewMapping& v = backend->view;
  v.outputSize = backend->outputSize();
  v.designScale = std::min(v.outputSize.x / 1280.0f, v.outputSize.y / 720.0f);
  v.contentOffset = (v.outputSize - Vec2(1280.0f, 720.0f) * v.designScale) * 0.5f;
  v.pixelsPerUnit = 0.0f;
  if (const Camera* camera = Camera::main(engine); camera && camera->orthographicSize > 0.0f) {
    v.pixelsPerUnit = 360.0f * v.designScale / camera->orthographicSize;
    v.eye = Vec2(camera->transform().worldPosition());
    if (backend->scrollsByWholePixels()) placeWorldOnWholePixels(v);
  }
}

void Renderer::draw() {
  // Minimised or hidden, nothing is seen; a frame that would draw what is shown is not drawn again.
  if (backend != ownBackend.get() || !backend->hasWindow() || minimised || hidden) return;
  landSharperRasters();
  // A view that moved draws anyway: its frame is not worth a digest (flight, a zoom).
  updateView();
  const ViewMapping& v = backend->view;
  const bool viewMoved = v.eye != shownEye || v.pixelsPerUnit != shownPixelsPerUnit || v.outputSize != shownOutput;
  const std::optional<std::uint64_t> digest = viewMoved ? std::nullopt : frameSignature();
  if (digest && digest == shownSignature && !redrawNeeded) return;
  present();
  shownSignature = digest;
  shownEye = v.eye;
  shownPixelsPerUnit = v.pixelsPerUnit;
  shownOutput = v.outputSize;
  redrawNeeded = false;
}

void Renderer::landSharperRasters() {
  // What was drawn, and kept, from the nearest rasters is drawn again from the right ones.
  if (!backend->landRastersMadeAhead()) return;
  backdrop->sharperRastersLanded();
  redrawNeeded = true;
}

std::optional<std::uint64_t> Renderer::frameSignature() {
  const ViewMapping& v = backend->view;
  DrawSignature frame;
  frame.add(v.outputSize).add(v.eye).add(v.pixelsPerUnit);
  if (const Camera* camera = Camera::main(engine)) frame.add(camera->background);
  for (const Drawable* d : drawables) {
    const SortKey key = d->sortKey();
    frame.add(static_cast<std::uint64_t>(key.layer)).add(static_cast<std::uint64_t>(key.order));
    if (!d->drawSignature(frame)) return std::nullopt;
  }
  return frame.value();
}

void Renderer::drawInto(Renderer& window) {
  // The backend is borrowed, not owned, so its owner must outlive any drawing done here.
  backend = window.backend;
  // Kept backdrop textures belong to the backend they were made on.
  backdrop = std::make_unique<BackdropCache>(*backend, engine.log());
}

void Renderer::present() {
  renderFrame();
  backend->presentFrame(engine.time().targetFrameRate);
}

long Renderer::framesShown() const { return backend->framesPresented(); }

void Renderer::waitForNextFrame() {
  // Nothing is drawn until the window shows again: wake for its events only, or now and then.
  if (minimised || hidden) {
    SDL_WaitEventTimeout(nullptr, kRestingWaitMs);
    return;
  }
  backend->waitForSlot(engine.time().targetFrameRate);
}

double Renderer::lastPresentWaitSeconds() const { return backend->lastPaceWaitSeconds(); }

bool Renderer::vsync() const { return backend->vsync(); }

void Renderer::renderFrame() {
  SDL_Renderer* sdl = backend->sdl();
  if (!sdl) return;
  landSharperRasters();
  backend->beginFrame();
  updateView();
  const ViewMapping& v = backend->view;
  const Camera* camera = Camera::main(engine);
  const Color background = camera ? camera->background : Color{0.0f, 0.0f, 0.0f, 1.0f};

  RenderContext context(engine, *backend);
  const WorldRect view = context.visibleWorld();
  // Out of view when new drawables came: made ahead from the frame after, so that the frame that
  // brought them (a start's first) does not share its cores with them.
  context.nameRastersAhead(unseen);
  unseen.clear();
  stats = {};
  items.clear();
  for (Drawable* d : drawables) {
    const bool world = d->space() == DrawSpace::World;
    if (world && v.pixelsPerUnit <= 0.0f) continue;
    WorldRect bounds;
    const bool inView = !world || !d->worldBounds(bounds) || bounds.overlaps(view);
    if (!inView) {
      ++stats.culled;
      if (drawablesAdded) unseen.push_back(d);
    }
    const SortKey key = d->sortKey();
    items.push_back(Item{key.layer, key.order, d->drawSequence, d, inView});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  ordered.clear();
  everything.clear();
  for (const Item& item : items) {
    everything.push_back(item.drawable);
    if (item.inView) ordered.push_back(item.drawable);
  }
  // A start may show its first frame from the backdrop an earlier start kept: the drawables it
  // holds need no rasters yet.
  const std::size_t kept = std::exchange(firstFrame, false) ? backdrop->adoptKept(ordered, background) : 0;
  if (std::exchange(drawablesAdded, false)) {
    // A pass that draws nothing names every raster the new drawables lack, so they are read or
    // rasterised side by side before the frame is drawn with them.
    context.nameRasters(std::span<Drawable* const>(ordered).subspan(kept));
  }
  const BackdropCache::Start start = backdrop->begin(ordered, everything, context, background);
  for (std::size_t i = start.drawn; i < ordered.size(); ++i) ordered[i]->draw(context);
  stats.drawn = static_cast<int>(ordered.size());
  stats.fromBackdrop = static_cast<int>(start.drawn);
  stats.backdropComposed = start.composed;
  stats.fromNearestRaster = backend->drawnFromNearest();
  stats.rastersWaitedFor = backend->rastersWaitedFor();
  stats.rastersInTheMaking = backend->rastersInTheMaking();
  const PixelRect area = v.contentRect();
  const double contentPixels = static_cast<double>(area.w) * static_cast<double>(area.h);
  if (contentPixels > 0.0) stats.overdraw = backend->pixelsFilled() / contentPixels;
  SDL_RenderSetClipRect(sdl, nullptr);
}

// Renders anew and reads before any present, because SDL leaves the back buffer's contents
// undefined after one.
Image Renderer::captureFrame() {
  renderFrame();
  return backend->readContent();
}

bool Renderer::saveScreenshot(const std::string& path) {
  Image frame = captureFrame();
  if (frame.width == 0) {
    engine.log().line("screenshot: nothing to capture, " + path + " not written");
    return false;
  }
  // The surface borrows the pixels of `frame` without copying them, so `frame` must stay alive and
  // unchanged until the surface is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                      frame.width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) engine.log().line("screenshot: could not write " + path + ": " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace pelloran
