/*
 * Rasterises the art folder's SVG straight to the icon size and hands it to SDL; failure at any
 * step is only logged.
 */
#include "engine/render/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/content_path.h"
#include "engine/core/log.h"

namespace pelloran {

void setWindowIcon(SDL_Window* window, const std::string& artDir, Log& log) {
  const std::string path = contentFilePath(artDir, "icon.svg");
  SDL_RWops* file = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* icon = file ? IMG_LoadSizedSVG_RW(file, kWindowIconPixels, kWindowIconPixels) : nullptr;
  // The SVG loader leaves the stream open, whether or not it succeeds.
  if (file) SDL_RWclose(file);
  if (!icon) {
    log.line("window: no icon from " + artDir + "/icon.svg (" + SDL_GetError() + "); the desktop's default shows");
    return;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy, so this surface is still ours to free.
  SDL_FreeSurface(icon);
}

}  // namespace pelloran
