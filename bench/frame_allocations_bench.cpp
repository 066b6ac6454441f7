// Heap allocations per frame: once a level has settled, and through a level played from its
// recording, counted apart while the player aims, while a ball flies and while bottles shatter.
// Aiming must not allocate; nor may the key focus shown over a drawn panel. Counts every operator new while frames run.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/renderer.h"
#include "game/actors/slingshot.h"
#include "game/core/global.h"
#include "game/core/levels.h"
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
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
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

// LEVEL2 paused, each frame drawn (headless draws only when asked), without and with the key
// focus shown on the pause panel: the focus frame's hit test must add no allocation.
void PausedDrawnFrame(benchmark::State& state, bool focusShown) {
  Settled settled("LEVEL2");
  if (!settled.loaded) return state.SkipWithError("scene did not load");
  Input& input = settled.engine.input();
  for (const EngineKey key : {EngineKey::Pause, EngineKey::Down}) {
    if (key == EngineKey::Down && !focusShown) break;
    input.pressKey(key);
    settled.engine.runFrame();
    input.releaseKey(key);
    settled.engine.runFrame();
  }
  const auto frame = [&] {
    settled.engine.runFrame();
    settled.engine.renderer().renderFrame();
  };
  for (int i = 0; i < 60; ++i) frame();  // the panel settles, its text is drawn once
  countAllocations(state, frame);
}

BENCHMARK_CAPTURE(SettledSceneFrame, Demo, "Demo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SettledSceneFrame, Level2, "LEVEL2")->Unit(benchmark::kMicrosecond);
BENCHMARK(AimingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PausedDrawnFrame, NoFocus, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PausedDrawnFrame, FocusShown, true)->Unit(benchmark::kMicrosecond);

// The first pull is apart: it enables the bands and sizes the preview's buffers once a level.
enum Phase { kFirstAim, kAiming, kFlying, kShattering, kOther, kPhaseCount };
const std::array<const char*, kPhaseCount> kPhaseNames = {"firstAim", "aiming", "flying",
                                                          "shattering", "other"};
/// A second of frames after a bottle lands or breaks counts as shattering.
constexpr long kShatterFrames = 60;
constexpr long kFrameLimit = 120 * 60;

std::string recordingText(int level) {
  std::ifstream in(std::string(PELLORAN_RECORDINGS_DIR) + "/level" + std::to_string(level) +
                   "_clear.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SlingshotState slingState(const Engine& engine) {
  const SlingShot* sling = SlingShot::inScene(engine);
  return sling ? sling->slingShootState : SlingshotState::Idle;
}

// One iteration is the whole level, from its first frame until the recording's result.
void RecordedLevelFrame(benchmark::State& state, int level) {
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(recordingText(level), error);
    if (!script) {
      state.SkipWithError("no recording");
      return;
    }
    const InputScript& input = *script;
    EngineConfig config;
    config.headless = true;
    config.quietLog = true;
    config.dataDir =
        (std::filesystem::temp_directory_path() / "pelloran-alloc-bench-level").string();
    Engine engine(config);
    resetGameStatics();
    prepareGame(engine);
    engine.playInput(std::move(script));
    if (!engine.loadSceneNow(levelSceneName(level))) {
      state.SkipWithError("level did not load");
      return;
    }
    std::array<long, kPhaseCount> frames{};
    std::array<long, kPhaseCount> allocated{};
    long lastShatter = -kShatterFrames;
    bool firstPullDone = false;
    int bottlesDown = Global::count;
    std::size_t bottles = engine.findObjectsWithTag("Pig").size();
    for (long frame = 0; frame < kFrameLimit && !input.finished(); ++frame) {
      const SlingshotState stateBefore = slingState(engine);
      if (stateBefore == SlingshotState::BirdFlying) firstPullDone = true;
      const long before = allocations.load();
      engine.runFrame();
      const long allocatedNow = allocations.load() - before;
      const std::size_t bottlesNow = engine.findObjectsWithTag("Pig").size();
      if (Global::count != bottlesDown || bottlesNow != bottles) lastShatter = frame;
      bottlesDown = Global::count;
      bottles = bottlesNow;
      // A frame that changes the state (the grab, the throw, the landing) is neither phase.
      const SlingshotState steady =
          stateBefore == slingState(engine) ? stateBefore : SlingshotState::Idle;
      const Phase phase = frame - lastShatter < kShatterFrames ? kShattering
                          : steady == SlingshotState::UserPulling
                              ? (firstPullDone ? kAiming : kFirstAim)
                          : steady == SlingshotState::BirdFlying ? kFlying
                                                                : kOther;
      allocated[phase] += allocatedNow;
      ++frames[phase];
    }
    for (int p = 0; p < kPhaseCount; ++p) {
      state.counters[std::string(kPhaseNames[p]) + "_frames"] = static_cast<double>(frames[p]);
      state.counters[std::string(kPhaseNames[p]) + "_allocations_per_frame"] =
          frames[p] ? static_cast<double>(allocated[p]) / static_cast<double>(frames[p]) : 0.0;
    }
  }
}

BENCHMARK_CAPTURE(RecordedLevelFrame, Level11, 11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
