#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "engine/render/render_types.h"

namespace pelloran {

class Gamepads;

class Engine;
class Camera;
class Component;
class RenderBackend;
class BackdropCache;
class TextRasterizer;
class FragmentDrawer;

/// Draws the scene to the window, or to a 1280 × 720 memory surface when headless.
///
/// The output is the 1280 × 720 design screen, scaled to fit the window with bars, drawn at the
/// window's real pixel size. Every frame it draws the registered Drawables (sprites, lines,
/// trails, particles, world text, UI canvases…) sorted by (sorting layer, order in layer,
/// registration order), skipping world drawables outside the main camera's view.
///
/// Headless, nothing is drawn per frame: captureFrame() and saveScreenshot() draw the scene as
/// it stands when they are called, so headless runs pay for drawing only when they look.
class Renderer {
 public:
  /// `windowOpened` runs once a window is open, before its renderer starts (tens of
  /// milliseconds without a GPU): work to overlap with that, kept off the window's own start.
  explicit Renderer(Engine& engine, const std::function<void()>& windowOpened = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Reads the window's events into the engine's input; false when the window was closed.
  /// Pauses the game clock (Time::paused) while the window is minimised or out of focus.
  bool pumpEvents();
  /// Draws one frame and shows it (window); headless, or drawing into another's window: nothing.
  void draw();
  /// From now on draws into `window`'s output (its window or memory surface), only when present()
  /// is called: a second engine (an instant replay) shown in the game's window. Call before the
  /// first scene loads; `window` must outlive this renderer.
  void drawInto(Renderer& window);
  /// Draws one frame and shows it, wherever this renderer draws.
  void present();
  /// Draws the scene into the render target now, without showing it.
  void renderFrame();
  /// Frames shown in the window so far (by this renderer or any drawing into its window).
  long framesShown() const;
  /// Sleeps until the next frame's slot: for a frame that showed nothing, so the loop still
  /// keeps the frame rate.
  void waitForNextFrame();
  /// Seconds the last frame shown waited for its slot before it was shown (0 under vertical sync).
  double lastPresentWaitSeconds() const;
  /// The window's presents wait for the display's refresh.
  bool vsync() const;
  /// Output size in design pixels: always the design size, 1280 × 720.
  Vec2 screenSize() const { return Vec2(1280.0f, 720.0f); }
  /// A window point (SDL window coordinates, origin top-left) to design pixels (origin bottom-left).
  Vec2 windowToScreen(Vec2 windowPoint) const;
  bool hasWindow() const;
  /// Full screen over the window's display, letterboxed; off: the window's size before.
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// Resizes the window, in window points; ignored while full screen or headless.
  void setWindowSize(int width, int height);
  /// The window's size in window points (the design size headless).
  std::pair<int, int> windowSize() const;
  /// The window's drawable size in pixels (1280 × 720 headless).
  Vec2 outputSize() const;
  /// The SDL renderer drawing the frames ("opengl", "software", …).
  std::string backendName() const;

  /// Draws the scene now and returns the letterboxed design area at output resolution.
  Image captureFrame();
  /// Writes the scene as it stands as a PNG; false (and a log line) on failure.
  bool saveScreenshot(const std::string& path);

  /// Starts drawing `drawable` every frame until removeDrawable. Not during draw().
  void addDrawable(Drawable& drawable);
  void removeDrawable(Drawable& drawable);
  /// World line segments (two points each) to draw over the world this frame (physics debug).
  /// Lines submitted in an earlier frame are dropped at the first submission of a new frame.
  void submitWorldLines(std::span<const Vec2> points, Color color);

  /// The text drawing world text uses; nullptr until the text module installs one.
  void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer);
  TextRasterizer* textRasterizer() const { return text.get(); }

  /// On (the default): the background and the leading drawables that stay the same from frame to
  /// frame are kept in one texture and copied while the view stays put. Off: everything is
  /// drawn every frame (the picture is the same).
  void setBackdropCache(bool on);
  bool backdropCache() const;

  /// A sprite file's size in local units (SVG viewBox / 100); 0 when it cannot be loaded.
  Vec2 spriteLocalSize(const std::string& file);

  /// What the last drawn frame contained.
  struct FrameStats {
    int drawn = 0;
    int culled = 0;
    /// Pixels filled over the design area's pixels, the background fill (or the copy of the
    /// kept backdrop) included: 1 is each pixel written once. A frame that composes the backdrop
    /// counts its drawing into the texture too.
    double overdraw = 0.0;
    /// Leading drawables that came from the kept backdrop instead of being drawn.
    int fromBackdrop = 0;
    /// The kept backdrop was drawn again this frame.
    bool backdropComposed = false;
    /// Sprites drawn from a raster of another size, scaled, while theirs is made.
    int fromNearestRaster = 0;
    /// Rasters the frame made or waited for, not read from the cache nor made ahead.
    int rastersWaitedFor = 0;
    /// Rasters being made ahead of need on workers.
    int rastersInTheMaking = 0;
  };
  const FrameStats& lastFrameStats() const { return stats; }

  /// The main camera last found by Camera::main(), kept so the lookup is not a scene walk.
  Ref<Camera>& mainCameraCache() { return mainCamera; }
  /// The UI canvas that reads the pointer for every canvas this frame.
  Ref<Component>& uiPointerOwner() { return pointerOwner; }

  /// How much larger UI labels draw their text (1: as designed). A label grows its text by up
  /// to this factor, as far as its rectangle holds it, and never below its designed size.
  void setLabelTextScale(float scale) { labelScale = scale; }
  float labelTextScale() const { return labelScale; }

 private:
  Ref<Camera> mainCamera;
  Ref<Component> pointerOwner;
  struct DebugLines;
  struct Item {
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0;
    Drawable* drawable = nullptr;
    bool inView = true;
  };
  void updateView();
  /// A digest of everything the frame would draw in the current view, or nullopt when a
  /// drawable cannot give one.
  std::optional<std::uint64_t> frameSignature();
  void landSharperRasters();
  void handleWindowEvent(int event);

  Engine& engine;
  std::unique_ptr<RenderBackend> ownBackend;
  /// ownBackend, or the backend of the renderer given to drawInto().
  RenderBackend* backend = nullptr;
  std::unique_ptr<BackdropCache> backdrop;
  /// Made with the first window events, so that a headless run never starts SDL's pad support.
  std::unique_ptr<Gamepads> gamepads;
  std::unique_ptr<TextRasterizer> text;
  std::unique_ptr<DebugLines> debugLines;
  std::unique_ptr<FragmentDrawer> fragments;
  std::vector<Drawable*> drawables;
  std::vector<Item> items;
  /// This frame's drawables in draw order: in view, and all of them (the back layer's tiles).
  std::vector<Drawable*> ordered;
  std::vector<Drawable*> everything;
  /// Drawables out of view in a frame that brought new ones: their rasters are made ahead, from
  /// the next frame on.
  std::vector<Drawable*> unseen;
  std::uint64_t nextSequence = 1;
  /// A drawable came since the last frame: it may bring sprites without rasters.
  bool drawablesAdded = false;
  /// The next frame is the first: it may start from a kept backdrop.
  bool firstFrame = true;
  FrameStats stats;
  float labelScale = 1.0f;
  bool minimised = false;
  bool hidden = false;
  bool focused = true;
  /// The window lost what it showed (exposed, resized, restored): draw the next frame anyway.
  bool redrawNeeded = true;
  /// The digest of the frame on screen, nullopt when it had none.
  std::optional<std::uint64_t> shownSignature;
  /// The view of the frame on screen: eye, pixels per unit, output size.
  Vec2 shownEye{0.0f};
  float shownPixelsPerUnit = 0.0f;
  Vec2 shownOutput{0.0f};
};

}  // namespace pelloran
