// A level file, driven to the built scene and a few physics steps.

#include "game/core/level_scene_source.h"
#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloran;
  const SceneDocument doc = buildLevelScene(fuzz::text(data, size), "levels/2.json");
  if (!doc.error.empty()) return 0;
  Engine& engine = fuzz::game();
  if (engine.loadSceneFromText("LEVEL2", doc.text, doc.file))
    for (int frame = 0; frame < 5; ++frame) engine.runFrame();
  return 0;
}
