// The least a program can do to show a picture filling its window: what bare_sdl_first_frame
// does, plus one window-sized texture filled in memory and copied once. Built twice, the second
// time linked with every library the game loads at start; bench/first_frame times both against
// bare SDL, as the floor a start showing any picture cannot go below.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int, char**) {
  constexpr int kWidth = 1280, kHeight = 720;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("picture floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                        kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_PumpEvents();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
          0xff000000u | static_cast<std::uint32_t>(x * 255 / kWidth) << 16 | static_cast<std::uint32_t>(y * 255 / kHeight) << 8;
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  if (!picture || SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4) != 0) return 1;
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  // The same line as the game's --print-first-frame-time: the monotonic clock once shown.
  const auto shown = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first frame %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shown).count()));
  std::fflush(stdout);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
