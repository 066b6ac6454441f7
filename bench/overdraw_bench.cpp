// Pixels filled per frame over the screen's pixels (1: each pixel written once), in levels of
// each backdrop while the player aims, drawn by the software renderer; and the time that frame
// takes to draw. The goal is at most 2.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/game_app.h"

namespace pelloran {
namespace {

void AimingFrameOverdraw(benchmark::State& state, const char* scene) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.dataDir = (std::filesystem::temp_directory_path() / "pelloran-overdraw-bench").string();
  Engine engine(config);
  prepareGame(engine);
  if (!engine.loadSceneNow(scene)) return state.SkipWithError("scene did not load");
  for (int i = 0; i < 600; ++i) engine.runFrame();  // the ball arrives, the structure settles
  // Held back and swept, so the bands and the predicted flight are drawn too.
  Input& input = engine.input();
  input.pressPointer(Vec2(269.0f, 240.0f));
  engine.runFrame();
  int step = 0;
  for (auto _ : state) {
    input.movePointer(Vec2(200.0f, 200.0f + static_cast<float>(step++ % 40)));
    engine.runFrame();
    engine.renderer().captureFrame();
  }
  state.counters["overdraw"] = engine.renderer().lastFrameStats().overdraw;
  state.counters["drawn"] = engine.renderer().lastFrameStats().drawn;
}

BENCHMARK_CAPTURE(AimingFrameOverdraw, Level2, "LEVEL2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level11, "LEVEL11")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level131, "LEVEL131")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
