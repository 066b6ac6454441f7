#pragma once

#include <string>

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
  /// Writes the last frame as a PNG; false (and a log line) on failure.
  bool saveScreenshot(const std::string& path);

 private:
  Engine& engine;
};

}  // namespace pelloran
