#pragma once

#include <string>

struct SDL_Window;

namespace pelloran {

class Log;

/// The icon's side in pixels: desktops scale it for the task bar and the window switcher.
inline constexpr int kWindowIconPixels = 64;

/// Gives the window the game's icon, `icon.svg` in the art folder; without it the desktop shows
/// its default icon, and the log says why.
void setWindowIcon(SDL_Window* window, const std::string& artDir, Log& log);

}  // namespace pelloran
