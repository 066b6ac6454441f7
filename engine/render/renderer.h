#pragma once

#include <string>

#include "engine/core/math.h"

namespace pelloran {

class Engine;

/// Draws the scene to the window, or to an offscreen canvas when headless.
class Renderer {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Reads the window's events into the engine's input; false when the window was closed.
  bool pumpEvents();
  /// Draws one frame.
  void draw();
  /// Output size in pixels (the design size, 1280 × 720, when headless).
  Vec2 screenSize() const { return size; }
  /// Writes the last frame as a PNG; false (and a log line) on failure.
  bool saveScreenshot(const std::string& path);

 private:
  Engine& engine;
  Vec2 size{1280.0f, 720.0f};
};

}  // namespace pelloran
