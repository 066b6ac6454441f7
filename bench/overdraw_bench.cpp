// Pixels filled per frame over the screen's pixels (1: each pixel written once), in levels of
// each backdrop while the player aims, drawn by the software renderer; and the time that frame
// takes to draw. The goal is at most 2. The kept backdrop is composed on the first frames of the
// aim, counted apart ("composing"); the "Uncached" runs draw everything every frame, as before.
// The "Windowed" runs draw and present a whole frame in a window, on the renderer SDL picks
// (OpenGL on Mesa's llvmpipe under Xvfb), and count the CPU time of all the process's threads
// per frame (llvmpipe rasterises on threads of its own); they skip without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/game_app.h"
#include "game/core/global.h"
#include "game/core/game_play_controller_tut.h"

namespace pelloran {
namespace {

EngineConfig benchConfig(bool headless = true) {
  EngineConfig config;
  config.headless = headless;
  config.quietLog = true;
  config.dataDir = (std::filesystem::temp_directory_path() / "pelloran-overdraw-bench").string();
  return config;
}

void runFrames(Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.runFrame();
}

// The first level opens on a "How to Play" panel over the level: done with it, the ball comes to
// the slingshot and the player aims.
void closeHowToPlay(Engine& engine) {
  GamePlayControllerTut* tutorial = engine.findObjectOfType<GamePlayControllerTut>();
  if (!tutorial || Global::tutorialDisplaye) return;
  tutorial->doneSelected();
  runFrames(engine, 600);
}

// Loads the scene, lets the ball arrive and the structure settle, and holds the ball back.
bool startAiming(Engine& engine, const std::string& scene) {
  resetGameStatics();
  prepareGame(engine);
  if (!engine.loadSceneNow(scene)) return false;
  runFrames(engine, 600);
  closeHowToPlay(engine);
  engine.input().pressPointer(Vec2(269.0f, 240.0f));
  engine.runFrame();
  return true;
}

// One swept aiming frame, drawn.
void aimFrame(Engine& engine, int step) {
  engine.input().movePointer(Vec2(200.0f, 200.0f + static_cast<float>(step % 40)));
  engine.runFrame();
  engine.renderer().captureFrame();
}

void AimingFrameOverdraw(benchmark::State& state, const char* scene, bool cached) {
  Engine engine(benchConfig());
  if (!startAiming(engine, scene)) return state.SkipWithError("scene did not load");
  engine.renderer().setBackdropCache(cached);
  double composing = 0.0;
  int composedFrames = 0;
  int step = 0;
  for (auto _ : state) {
    aimFrame(engine, step++);
    const Renderer::FrameStats& stats = engine.renderer().lastFrameStats();
    if (stats.backdropComposed) {
      composing = std::max(composing, stats.overdraw);
      ++composedFrames;
    }
  }
  state.counters["overdraw"] = engine.renderer().lastFrameStats().overdraw;
  state.counters["composing"] = composing;
  state.counters["composedFrames"] = composedFrames;
  state.counters["drawn"] = engine.renderer().lastFrameStats().drawn;
}

BENCHMARK_CAPTURE(AimingFrameOverdraw, Level2, "LEVEL2", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level11, "LEVEL11", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level131, "LEVEL131", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level2Uncached, "LEVEL2", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level11Uncached, "LEVEL11", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AimingFrameOverdraw, Level131Uncached, "LEVEL131", false)->Unit(benchmark::kMillisecond);

// CPU time of every thread of the process (the rasteriser's own threads too), seconds.
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One aiming frame, drawn and presented. Apart, so that callgrind can count it alone:
// LP_NUM_THREADS=0 valgrind --tool=callgrind --toggle-collect='*presentAimingFrame*' …
[[gnu::noinline]] void presentAimingFrame(Engine& engine, int step) {
  engine.input().movePointer(Vec2(200.0f, 200.0f + static_cast<float>(step % 40)));
  engine.runFrame();
}

void WindowedAimingFrame(benchmark::State& state, bool cached) {
  Engine engine(benchConfig(false));
  if (!engine.renderer().hasWindow()) return state.SkipWithError("no window: run under a display");
  if (!startAiming(engine, "LEVEL11")) return state.SkipWithError("scene did not load");
  engine.renderer().setBackdropCache(cached);
  runFrames(engine, 3);  // the aim's first frames compose the backdrop
  int step = 0;
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) presentAimingFrame(engine, step++);
  const double cpu = processCpuSeconds() - cpuBefore;
  state.SetLabel(engine.renderer().backendName());
  state.counters["cpuMsPerFrame"] = 1000.0 * cpu / static_cast<double>(std::max(step, 1));
  state.counters["overdraw"] = engine.renderer().lastFrameStats().overdraw;
}

BENCHMARK_CAPTURE(WindowedAimingFrame, Level11, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedAimingFrame, Level11Uncached, false)->Unit(benchmark::kMillisecond);

// Every level's aiming overdraw once (after a few frames, so the backdrop is kept): the worst.
void AimingOverdrawWorstLevel(benchmark::State& state) {
  double worst = 0.0;
  int worstLevel = 0;
  for (auto _ : state) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELLORAN_CONTENT_DIR) / "levels")) {
      if (entry.path().extension() != ".json") continue;
      const std::string number = entry.path().stem().string();
      if (number.find_first_not_of("0123456789") != std::string::npos) continue;
      Engine engine(benchConfig());
      if (!startAiming(engine, "LEVEL" + number)) continue;
      for (int step = 0; step < 4; ++step) aimFrame(engine, step);
      const double overdraw = engine.renderer().lastFrameStats().overdraw;
      if (overdraw > worst) {
        worst = overdraw;
        worstLevel = std::stoi(number);
      }
    }
  }
  state.counters["worstOverdraw"] = worst;
  state.counters["worstLevel"] = worstLevel;
}

BENCHMARK(AimingOverdrawWorstLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
