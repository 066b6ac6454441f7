// The instant replay of the last throw: LEVEL11 played from its recording to its result (four
// throws, 1,473 frames), then R. One iteration is a whole replay, both passes, headless: the
// sandbox made twice, catching up unseen to the last throw and running its frames. The figure
// per sandbox frame sets how many frames the catch-up may run in one frame of the window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "game/core/replay_session.h"
#include "game/game_app.h"

namespace pelloran {
namespace {

constexpr long kAfterTheResult = 1560;

std::unique_ptr<InputScript> level11Recording() {
  std::ifstream in(std::string(PELLORAN_RECORDINGS_DIR) + "/level11_clear.txt");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  return InputScript::parse(text.str(), error);
}

void WholeReplay(benchmark::State& state) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.memoryStore = true;
  Engine engine(config);
  resetGameStatics();
  prepareGame(engine);
  std::unique_ptr<InputScript> script = level11Recording();
  if (!script) return state.SkipWithError("no recording");
  engine.playInput(std::move(script));
  if (!engine.loadSceneNow("LEVEL11")) return state.SkipWithError("level did not load");
  while (engine.time().frameCount < kAfterTheResult) engine.runFrame();
  long sandboxFrames = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.input().pressKey(EngineKey::ReplayShot);
    engine.runFrame();
    engine.input().releaseKey(EngineKey::ReplayShot);
    if (!engine.holding()) return state.SkipWithError("no replay started");
    // Each of the two passes runs every frame recorded since the level's load.
    sandboxFrames += 2 * engine.time().frameCount;
    while (engine.holding()) engine.runFrame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_per_sandbox_frame"] = seconds * 1e6 / static_cast<double>(sandboxFrames);
}

BENCHMARK(WholeReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
