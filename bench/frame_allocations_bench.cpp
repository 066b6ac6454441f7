// Heap allocations per frame once a level has settled: the frame's steady state should not
// allocate. Counts every operator new while frames run, and reports the count per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/engine.h"
#include "game/game_app.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// These replace the global pair, so malloc/free match; GCC cannot see that once they inline.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pelloran {
namespace {

void SettledSceneFrame(benchmark::State& state, const char* scene) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.dataDir = (std::filesystem::temp_directory_path() / "pelloran-alloc-bench").string();
  Engine engine(config);
  prepareGame(engine);
  if (!engine.loadSceneNow(scene)) {
    state.SkipWithError("scene did not load");
    return;
  }
  for (int i = 0; i < 600; ++i) engine.runFrame();  // the ball arrives, the structure settles
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    engine.runFrame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
}

BENCHMARK_CAPTURE(SettledSceneFrame, Demo, "Demo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SettledSceneFrame, Level2, "LEVEL2")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
