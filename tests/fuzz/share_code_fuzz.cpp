// A share code, as a player pastes it: what the workshop accepts must load as a level, write the
// same text again and come back the same.

#include <cstdlib>

#include "game/core/level_scene_source.h"
#include "game/workshop/share_code.h"
#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloran;
  std::string error;
  const std::optional<WorkshopLevel> level = levelOfShareCode(fuzz::text(data, size), error);
  if (!level) return 0;
  const std::string text = level->levelText();
  const std::optional<WorkshopLevel> again = levelOfShareCode(shareCodeOf(*level), error);
  if (!again || again->levelText() != text) std::abort();
  const SceneDocument doc = buildLevelScene(text, "workshop level");
  if (!doc.error.empty()) std::abort();
  Engine& engine = fuzz::game();
  if (engine.loadSceneFromText("WorkshopPlay", doc.text, doc.file))
    for (int frame = 0; frame < 5; ++frame) engine.runFrame();
  return 0;
}
