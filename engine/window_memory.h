#pragma once

#include <optional>
#include <string>

namespace pelloran {

class Log;
class Renderer;

/// The window's size and full-screen state, kept between sessions.
struct WindowPlacement {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

/// The placement stored in `file`; nothing (and one log line) when it is missing fields or damaged.
std::optional<WindowPlacement> readWindowPlacement(const std::string& file, Log& log);
/// Writes the placement, making the file's folder; false (and one log line) when it cannot.
bool writeWindowPlacement(const std::string& file, const WindowPlacement& placement, Log& log);

/// Gives the window the remembered placement at start and stores it at the end of the session.
class WindowMemory {
 public:
  /// `file` empty: nothing is remembered. `forceFullscreen`: the command line asked for it.
  WindowMemory(std::string file, Renderer& renderer, Log& log, bool forceFullscreen);
  ~WindowMemory();
  WindowMemory(const WindowMemory&) = delete;
  WindowMemory& operator=(const WindowMemory&) = delete;

 private:
  std::string file;
  Renderer& renderer;
  Log& log;
  WindowPlacement remembered;
};

}  // namespace pelloran
