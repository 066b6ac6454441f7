#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"

namespace pelloran::fuzz {

/// One headless game for the whole run (making one per input would be most of the time spent),
/// with the game's components and scene sources, its data in a private folder.
Engine& game();

/// The input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pelloran::fuzz
