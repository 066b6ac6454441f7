/*
 * Hands text to SDL's clipboard, passing on SDL's error text on failure.
 */
#include "platform/clipboard.h"

#include <SDL.h>

namespace pelloran {

bool copyToClipboard(const std::string& text, std::string& error) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace pelloran
