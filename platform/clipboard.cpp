/*
 * Passes text to and from the system clipboard through SDL, turning its failures into error texts.
 */
#include "platform/clipboard.h"

#include <SDL.h>

namespace pelloran {

bool copyToClipboard(const std::string& text, std::string& error) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

std::optional<std::string> textOnClipboard(std::string& error) {
  char* text = SDL_GetClipboardText();
  if (text == nullptr || *text == '\0') {
    error = text == nullptr ? SDL_GetError() : "the clipboard is empty";
    SDL_free(text);
    return std::nullopt;
  }
  // The copy must come before SDL_free, which releases the buffer SDL allocated.
  std::string copy(text);
  SDL_free(text);
  return copy;
}

}  // namespace pelloran
