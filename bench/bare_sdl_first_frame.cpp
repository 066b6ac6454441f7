// The floor for the game's start: a window and renderer made as the game makes them, one frame
// cleared and presented, then out. bench/first_frame times the game against it.
#include "bare_sdl_start.h"

int main(int, char**) {
  BareSdlStart start;
  if (!start.open("first frame", 1280, 720)) return 1;
  SDL_SetRenderDrawColor(start.renderer, 40, 90, 160, 255);
  SDL_RenderClear(start.renderer);
  SDL_RenderPresent(start.renderer);
  BareSdlStart::printShown();
  return 0;
}
