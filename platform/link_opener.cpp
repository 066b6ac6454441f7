/*
 * Filters addresses before the system opens them. open() asks resolve() for the target, which
 * swaps in the store page where needed and applies isWebAddress(); an empty target means refusal,
 * and anything else goes to systemOpen.
 */
#include "platform/link_opener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <SDL.h>

namespace pelloran {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The casts matter because tolower is undefined for negative char values other than EOF.
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool hasControlCharacter(std::string_view text) {
  // Without the cast, UTF-8 bytes would be negative where char is signed and count as control
  // characters.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool sdlOpen(const std::string& address, std::string& error) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  if (hasControlCharacter(address)) return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (startsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  return false;
}

LinkOpener::LinkOpener(std::string storeWebPage, SystemOpen systemOpen)
    : storeWebPage(std::move(storeWebPage)), systemOpen(systemOpen ? std::move(systemOpen) : SystemOpen(sdlOpen)) {}

std::string LinkOpener::resolve(std::string_view address) const {
  // The configured store page passes the same check below, so an unsuitable one is refused too.
  const std::string_view chosen = startsWithNoCase(address, "market://") ? std::string_view(storeWebPage) : address;
  return isWebAddress(chosen) ? std::string(chosen) : std::string();
}

bool LinkOpener::open(std::string_view address, std::string& error) const {
  const std::string target = resolve(address);
  if (target.empty()) {
    error = "refused to open '" + std::string(address) + "': only http and https addresses are opened";
    return false;
  }
  return systemOpen(target, error);
}

}  // namespace pelloran
