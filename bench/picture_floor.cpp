// The least a program can do to show a picture filling its window: what bare_sdl_first_frame
// does, plus one window-sized texture filled in memory and copied once. Built twice, the second
// time linked with every library the game loads at start; bench/first_frame times both against
// bare SDL, as the floor a start showing any picture cannot go below.
#include <cstdint>
#include <vector>

#include "bare_sdl_start.h"

int main(int, char**) {
  constexpr int kWidth = 1280, kHeight = 720;
  BareSdlStart start;
  if (!start.open("picture floor", kWidth, kHeight)) return 1;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
          0xff000000u | static_cast<std::uint32_t>(x * 255 / kWidth) << 16 | static_cast<std::uint32_t>(y * 255 / kHeight) << 8;
  SDL_Texture* picture = SDL_CreateTexture(start.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  if (!picture || SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4) != 0) return 1;
  SDL_RenderCopy(start.renderer, picture, nullptr, nullptr);
  SDL_RenderPresent(start.renderer);
  BareSdlStart::printShown();
  SDL_DestroyTexture(picture);
  return 0;
}
