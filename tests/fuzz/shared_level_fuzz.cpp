// A shared level's file, as a player imports it: what the workshop accepts must write the same
// file again, come back the same, and load as a level.

#include <cstdlib>

#include "game/core/level_scene_source.h"
#include "game/workshop/shared_level.h"
#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloran;
  std::string error;
  const std::optional<SharedLevel> shared = readSharedLevel(fuzz::text(data, size), error);
  if (!shared) return 0;
  const std::string file = sharedLevelText(shared->level, shared->recording);
  const std::optional<SharedLevel> again = readSharedLevel(file, error);
  if (!again || sharedLevelText(again->level, again->recording) != file) std::abort();
  const SceneDocument doc = buildLevelScene(shared->level.levelText(), "shared level");
  if (!doc.error.empty()) std::abort();
  return 0;
}
