// iconmaker SVG OUTDIR SIZE...: renders the game's icon at each size as OUTDIR/pelloran-SIZE.png,
// for desktops that want fixed-size icons beside the scalable one.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The whole argument must be a number: from_chars stops at the first character it can't use, so
// "64px" ends at the "p" and is refused. `size` may already hold an out-of-range value when this
// returns false.
bool parseSize(std::string_view text, int& size) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  return error == std::errc{} && end == text.data() + text.size() && size >= 16 && size <= 1024;
}

bool render(const char* svg, int size, const std::string& out) {
  SDL_RWops* file = SDL_RWFromFile(svg, "rb");
  if (!file) return false;
  SDL_Surface* image = IMG_LoadSizedSVG_RW(file, size, size);
  // The loader leaves the stream open, so it is closed here before the result is checked, covering
  // the failed load too.
  SDL_RWclose(file);
  if (!image) return false;
  const bool saved = IMG_SavePNG(image, out.c_str()) == 0;
  SDL_FreeSurface(image);
  return saved;
}

}  // namespace

// Exits with 2 for bad arguments and 1 for a failed render. Sizes are handled one at a time, so
// icons written before a failing size stay on disk.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: iconmaker SVG OUTDIR SIZE...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    int size = 0;
    if (!parseSize(argv[i], size)) {
      std::fprintf(stderr, "iconmaker: '%s' is not a size from 16 to 1024\n", argv[i]);
      return 2;
    }
    // The file name takes the size as typed: "064" renders at 64 px but is saved as
    // pelloran-064.png.
    const std::string out = std::string(argv[2]) + "/pelloran-" + argv[i] + ".png";
    if (!render(argv[1], size, out)) {
      std::fprintf(stderr, "iconmaker: cannot render %s at %d px to %s: %s\n", argv[1], size, out.c_str(),
                   SDL_GetError());
      return 1;
    }
  }
  return 0;
}
