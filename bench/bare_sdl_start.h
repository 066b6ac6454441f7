#pragma once

// What bare_sdl_first_frame and picture_floor share: a window and renderer made as the game
// makes them, and the line bench/first_frame reads once the first frame is shown.

#include <SDL.h>

#include <chrono>
#include <cstdio>

struct BareSdlStart {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  /// False when SDL, the window or the renderer could not be had.
  bool open(const char* title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_PumpEvents();
    return renderer != nullptr;
  }

  /// The same line as the game's --print-first-frame-time: the monotonic clock once shown.
  static void printShown() {
    const auto shown = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first frame %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shown).count()));
    std::fflush(stdout);
  }

  ~BareSdlStart() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};
