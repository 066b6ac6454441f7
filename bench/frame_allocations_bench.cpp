// Heap allocations per frame once a level has settled: the frame's steady state should not
// allocate. Counts every operator new while frames run, and reports the count per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/engine.h"
#include "engine/input/input.h"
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

struct Settled {
  explicit Settled(const char* scene) : engine(config()) {
    prepareGame(engine);
    loaded = engine.loadSceneNow(scene);
    for (int i = 0; loaded && i < 600; ++i) engine.runFrame();  // the ball arrives, the structure settles
  }
  static EngineConfig config() {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.dataDir = (std::filesystem::temp_directory_path() / "pelloran-alloc-bench").string();
    return c;
  }
  Engine engine;
  bool loaded = false;
};

// Runs `frame` once per iteration and reports the heap allocations per frame.
template <typename Frame>
void countAllocations(benchmark::State& state, Frame frame) {
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
}

void SettledSceneFrame(benchmark::State& state, const char* scene) {
  Settled settled(scene);
  if (!settled.loaded) return state.SkipWithError("scene did not load");
  countAllocations(state, [&] { settled.engine.runFrame(); });
}

// The player holds the ball back and sweeps the aim: bands, lean and the predicted flight are
// redrawn every frame. Screen points of LEVEL2's ball and a pull behind it.
void AimingFrame(benchmark::State& state) {
  Settled settled("LEVEL2");
  if (!settled.loaded) return state.SkipWithError("scene did not load");
  Input& input = settled.engine.input();
  input.pressPointer(Vec2(269.0f, 240.0f));
  settled.engine.runFrame();
  for (int i = 0; i < 60; ++i) {  // the first pull of a scene may make what it keeps
    input.movePointer(Vec2(200.0f, 200.0f + static_cast<float>(i % 40)));
    settled.engine.runFrame();
  }
  int step = 0;
  countAllocations(state, [&] {
    input.movePointer(Vec2(200.0f, 200.0f + static_cast<float>(step++ % 40)));
    settled.engine.runFrame();
  });
}

BENCHMARK_CAPTURE(SettledSceneFrame, Demo, "Demo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SettledSceneFrame, Level2, "LEVEL2")->Unit(benchmark::kMicrosecond);
BENCHMARK(AimingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
