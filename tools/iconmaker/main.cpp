// iconmaker SVG OUTDIR SIZE...: renders the game's icon at each size as OUTDIR/pelloran-SIZE.png,
// for desktops that want fixed-size icons beside the scalable one.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/option_parser.h"

namespace {

// Gives up at the first step that fails, leaving SDL's error text for the caller to print.
bool render(const char* svg, int size, const std::string& out) {
  SDL_RWops* file = SDL_RWFromFile(svg, "rb");
  if (!file) return false;
  SDL_Surface* image = IMG_LoadSizedSVG_RW(file, size, size);
  // Closed before the image is checked, so a failed load doesn't leak the file.
  SDL_RWclose(file);
  if (!image) return false;
  // The result is kept so that the surface is freed whether or not saving worked.
  const bool saved = IMG_SavePNG(image, out.c_str()) == 0;
  SDL_FreeSurface(image);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  std::string svg;
  std::string outDir;
  std::vector<int> sizes;
  pelloran::OptionParser options("iconmaker", "iconmaker SVG OUTDIR SIZE...",
                                 "Renders the game's icon at each size as OUTDIR/pelloran-SIZE.png.");
  options.positional("SVG", "the icon to render", svg, true);
  options.positional("OUTDIR", "the folder to write the pictures into", outDir, true);
  options.rest("SIZE", "a width and height in pixels, from 16 to 1024", sizes, 1, 16, 1024);
  if (const std::optional<int> exit = options.parseOrExit(argc, argv)) return *exit;
  for (const int size : sizes) {
    // Size 64 with OUTDIR icons gives icons/pelloran-64.png; nothing here creates the folder, so
    // it must exist.
    const std::string out = outDir + "/pelloran-" + std::to_string(size) + ".png";
    // The first failure ends the run with 1, and pictures already written for earlier sizes stay.
    if (!render(svg.c_str(), size, out)) {
      std::fprintf(stderr, "iconmaker: cannot render %s at %d px to %s: %s\n", svg.c_str(), size, out.c_str(),
                   SDL_GetError());
      return 1;
    }
  }
  return 0;
}
