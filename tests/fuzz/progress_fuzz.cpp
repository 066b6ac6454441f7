// A progress file given to --import-progress, then the store's values read back as the game does.

#include <cstdlib>
#include <string>

#include "engine/store/key_value_store.h"
#include "game/core/levels.h"
#include "game/core/progress_file.h"
#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloran;
  KeyValueStore& store = fuzz::game().store();
  std::string error;
  if (!importProgress(fuzz::text(data, size), store, error)) return 0;
  for (const World world : {World::Forest, World::Desert, World::Snow})
    for (const int level : levelsOfWorld(world))
      if (const int stars = store.getInt(levelStarsKey(level)); stars < 0 || stars > 3) std::abort();
  return 0;
}
