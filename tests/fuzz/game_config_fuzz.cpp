// The remote configuration document, read and copied into the game's settings.

#include <string>

#include "game/core/game_config.h"
#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (auto config = pelloran::GameConfig::parse(pelloran::fuzz::text(data, size), error)) config->copyToGlobal();
  return 0;
}
