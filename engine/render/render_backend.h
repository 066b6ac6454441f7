#pragma once

// Internal to engine/render: the SDL side of drawing. Nothing outside this folder includes it.

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <semaphore>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/frame_pacer.h"
#include "engine/render/heap_warmup.h"
#include "engine/render/raster_cache.h"
#include "engine/render/render_types.h"
#include "engine/render/triangle_guard.h"
#include "engine/render/view_mapping.h"

namespace pelloran {

class Log;

/// Owns the SDL renderer (on a window or on a memory surface) and every texture.
class RenderBackend {
 public:
  /// A window of the design size (or full screen), or a 1280 × 720 memory surface when headless.
  /// Rasterised SVGs are kept in `rasterCacheDir` between sessions (empty: not kept).
  /// `windowOpened` (if any) runs once the window is open, before its renderer is made.
  RenderBackend(Log& log, std::string artDir, std::string rasterCacheDir, bool headless, bool fullscreen,
                const std::function<void()>& windowOpened = {});
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  SDL_Renderer* sdl() const { return renderer; }
  SDL_Window* window() const { return sdlWindow; }
  bool hasWindow() const { return sdlWindow != nullptr; }
  /// Output size in pixels (the drawable size of the window).
  Vec2 outputSize() const;
  bool fullscreen() const;
  /// Full screen over the window's display, or back to the size it had before; no window: nothing.
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  /// Resizes the window in window points (not while full screen).
  void setWindowSize(int width, int height);
  /// The window's size in window points; the design size without a window.
  std::pair<int, int> windowSize() const;
  /// The SDL renderer's name ("opengl", "software", …), empty without one.
  std::string name() const;
  /// Shows the frame drawn in the window: at once where vertical sync paces the presents, else
  /// at its slot of `framesPerSecond`.
  void presentFrame(int framesPerSecond);
  /// The driver waits for the display's refresh at each present.
  bool vsync() const { return vsyncOn; }
  /// Frames presented in the window.
  long framesPresented() const { return presented; }
  /// Sleeps until the next slot of `framesPerSecond`, as an unsynchronised present would.
  void waitForSlot(int framesPerSecond) {
    pacer.setRate(framesPerSecond);
    pacer.waitForSlot();
  }
  /// Seconds the last present waited for its slot (0 under vertical sync).
  double lastPaceWaitSeconds() const { return pacer.lastWaitSeconds(); }

  ViewMapping view;
  /// The world is placed on whole output pixels and drawn the same wherever it lands, so a still
  /// part of it can be kept in textures and scrolled (BackdropTiles).
  bool scrollsByWholePixels() const { return scrollsWhole; }

  /// Counts frames, so rasters no longer drawn at their size can be let go, and starts
  /// counting the pixels the frame fills.
  void beginFrame() {
    ++frame;
    filled = 0.0;
    nearestDrawn = 0;
    waitedFor = 0;
  }
  /// Sprites this frame drawn from a raster of another size while theirs is made.
  int drawnFromNearest() const { return nearestDrawn; }
  /// Pixels filled this frame inside the design area, every layer counted: the overdraw's
  /// numerator. Rotated quads and triangles count their area within their bounds' visible part.
  double pixelsFilled() const { return filled; }
  /// The image of `file` for drawing at `pixelSize` this frame: an SVG is rasterised at that
  /// size (a few percent larger at most) the first time it is drawn so.
  TextureRef sprite(const std::string& file, Vec2 pixelSize);
  /// Until finishPrefetch(), sprite() answers a raster it lacks with no texture and starts
  /// making it (from the cache or the SVG) on a thread of its own, so a frame that brings
  /// many new sprites has them made side by side.
  void beginPrefetch() { naming = Naming::Waited; }
  /// Until finishPrefetch(), sprite() answers with no texture and, while the nearest raster is
  /// drawn during making (see setDrawNearestWhileMaking), starts making on a worker the rasters
  /// of sprites that have none: art not in view yet, made before the view reaches it.
  void beginMakingAhead() { naming = Naming::Ahead; }
  bool isPrefetching() const { return naming != Naming::Off; }
  /// Waits for the rasters asked for since beginPrefetch() and makes their textures.
  void finishPrefetch();
  /// On: a sprite drawn at a size it has no raster for, while it has one at another size, is
  /// drawn from the nearest one scaled, and the right one is made on a thread of its own (a
  /// zoom does not wait for rasters). Off: the right one is made before it is drawn.
  void setDrawNearestWhileMaking(bool on) { drawNearest = on; }
  /// Makes the textures of the rasters made ahead that are ready; true when one of them replaces
  /// a raster its sprite was drawn from (what is drawn from them is sharper from now on).
  bool landRastersMadeAhead();
  /// Rasters this frame rasterised, or waited for while workers did, instead of reading them
  /// from the cache or having them made ahead: art seen for the first time.
  int rastersWaitedFor() const { return waitedFor; }
  /// Rasters being made ahead of need, not yet landed.
  int rastersInTheMaking() const { return static_cast<int>(ahead.size()); }
  Vec2 spriteLocalSize(const std::string& file);
  /// Until called again with none, the path of every art file a sprite is drawn from is added
  /// to `into` (each once).
  void listFilesDrawn(std::vector<std::string>* into) { filesDrawn = into; }
  TextureRef createTexture(const Image& image);
  void releaseTexture(TextureRef& texture);
  SDL_Texture* texture(TextureRef ref) const;

  void drawTexture(const TextureQuad& quad);
  void drawGeometry(std::span<const RenderVertex> vertices, std::span<const int> indices, TextureRef texture);
  void drawLines(std::span<const Vec2> points, Color color);
  void fillRect(Vec2 topLeft, Vec2 size, Color color);
  /// Starts a picture on the current target: black bars around the design area filled with
  /// `background`, drawing clipped to the design area.
  void clearFrame(Color background);
  /// Covers the whole target with `frame` (a texture of the output's size), drawing clipped to
  /// the design area after.
  void copyFrame(SDL_Texture* frame);
  /// Drawing from here on is clipped to the design area.
  void clipToContent();
  /// Pixels filled are counted within `area` of the current target (a tile being drawn) instead
  /// of the design area; nullopt: the design area again.
  void countFilledWithin(std::optional<PixelRect> area) { countedArea = area; }
  /// Starts a picture that copies will cover: the bars around the design area black (when the
  /// window has any), drawing clipped to the design area.
  void clearBars();
  /// Fills the whole current target with `background`, opaque.
  void fillTarget(Color background);
  /// Copies `texture` 1:1 to `at`, replacing the pixels there.
  void copyPixels(SDL_Texture* texture, PixelRect at);

  /// Reads the letterboxed design area of the render target.
  Image readContent() const;

 private:
  struct Raster {
    TextureRef texture;
    std::uint64_t lastDrawn = 0;
  };
  struct SpriteSource {
    bool loaded = false;
    bool svg = false;
    std::string bytes;
    Vec2 localSize{0.0f};
    /// A PNG's one texture.
    TextureRef decoded;
    /// An SVG's rasters: size step → texture.
    std::map<int, Raster> rasters;
  };
  /// A raster's pixels, read from the cache or rasterised (then `error` says why when empty),
  /// for size `step`: the one asked for, or a quicker smaller one when none was kept.
  struct MadeRaster {
    int step = 0;
    std::string key;
    std::optional<RasterCache::Mapped> cached;
    Image image;
    std::string error;
  };
  struct PendingRaster {
    std::string file;
    SpriteSource* source = nullptr;
    /// The size step asked for.
    int step = 0;
    std::future<MadeRaster> made;
  };
  SpriteSource& source(const std::string& file);
  static std::string rasterKey(const SpriteSource& src, int step);
  /// The step to make first for a sprite that has no raster at any size and needs `step` (`key`).
  int firstStep(int step, const std::string& key) const;
  /// Starts making `src`'s raster for `step` (at `madeStep` unless kept) on a thread of its own,
  /// rasterising once one of `slots` is free.
  PendingRaster startRaster(const std::string& file, SpriteSource& src, int step, int madeStep, std::string key,
                            std::counting_semaphore<>& slots);
  TextureRef nearestWhileMaking(const std::string& file, SpriteSource& src, int step);
  /// Starts making `src`'s raster for `step` on a worker, unless one of its rasters is being made.
  void makeAhead(const std::string& file, SpriteSource& src, int step);
  TextureRef adopt(SDL_Surface* surface);
  TextureRef createTexture(const std::uint8_t* rgba, int width, int height);
  /// Safe on any thread: touches no renderer state. A raster made at the size asked for is kept
  /// in `cache`.
  static MadeRaster makeRaster(RasterCache& cache, std::counting_semaphore<>& slots, std::string_view svg,
                               Vec2 localSize, int step, int madeStep, std::string key);
  void prefetch(const std::string& file, SpriteSource& src, int step);
  /// Makes the texture of a made raster (logged when none).
  TextureRef textureFor(const std::string& file, const MadeRaster& made);
  /// Makes the texture of a finished raster and gives it to its sprite; true when the sprite
  /// had a raster of another size.
  bool land(const PendingRaster& p, const MadeRaster& made);
  void releaseUndrawn(SpriteSource& src);
  void noteFileDrawn(const std::string& file);
  void countFilled(float left, float top, float right, float bottom, double area);
  /// The output shows more than the design area (a window of another shape).
  bool hasBars() const;

  Log& log;
  std::string art;
  SDL_Window* sdlWindow = nullptr;
  /// The window's size before it went full screen, to come back to.
  std::pair<int, int> windowedSize{1280, 720};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool videoStarted = false;
  bool vsyncOn = false;
  bool scrollsWhole = false;
  FramePacer pacer;
  long presented = 0;
  /// Logged once: a refused geometry call would otherwise repeat every frame.
  bool geometryFailed = false;
  std::vector<SDL_Texture*> textures;
  std::vector<int> freeSlots;
  std::unordered_map<std::string, SpriteSource> sprites;
  RasterCache rasterCache;
  /// Rasters being made at once for a frame that waits for them, and ahead of need.
  std::counting_semaphore<> rasterSlots;
  std::counting_semaphore<> aheadSlots;
  enum class Naming { Off, Waited, Ahead };
  Naming naming = Naming::Off;
  std::vector<PendingRaster> pending;
  bool drawNearest = false;
  /// Rasters being made while a sprite is drawn from the nearest it has.
  std::vector<PendingRaster> ahead;
  int nearestDrawn = 0;
  int waitedFor = 0;
  std::vector<std::string>* filesDrawn = nullptr;
  HeapWarmup heapWarmup;
  std::uint64_t frame = 0;
  double filled = 0.0;
  std::optional<PixelRect> countedArea;
  TriangleGuard guard;
  std::vector<SDL_Vertex> scratch;
  std::vector<SDL_FPoint> scratchPoints;
};

/// Colour channel 0…1 to 0…255.
inline Uint8 toByte(float c) { return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace pelloran
