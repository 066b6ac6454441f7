// Frame times in the workshop while its solver works: a real window shows the workshop with a
// level the solver cannot clear (its search runs for the better part of a second), and every
// time the proof ends an arrow key moves the selected piece, so a new proof starts at once and
// the solver never rests. Each frame's work is timed (its wait for the display left out).
//
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_workshop_proof_bench [FRAMES] [--idle]
//
// taskset gives the game and the solver it starts the same two cores. --idle is the control: no
// edits, so the solver rests once the first proof is over, while the panel's icon is still
// animated every frame as the proving ring is, so the frames draw as much.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_image.h"
#include "game/game_app.h"
#include "game/workshop/level_workshop.h"
#include "game/workshop/proof_panel.h"

namespace pelloran {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

EngineConfig windowConfig() {
  EngineConfig c;
  c.quietLog = true;
  c.dataDir = (std::filesystem::temp_directory_path() / "pelloran-workshop-proof-bench").string();
  c.cacheDir = (std::filesystem::temp_directory_path() / "pelloran-workshop-proof-bench-cache").string();
  return c;
}

/// A stone block with a bottle on it, far past any throw's reach: it stands still, so the search
/// for a clearing play runs to its end.
void buildOutOfReach(WorkshopLevel& level) {
  level.place({"block_stone", false, Vec2(38.0f, -3.5f), 0.0f});
  level.place({"bottle_green", true, Vec2(38.0f, -2.36f), 0.0f});
  level.moveSelected(Vec2(38.0f, -2.36f), false);
}

int run(int frames, bool idle) {
  setenv("SDL_RENDER_VSYNC", "0", 1);
  Engine engine(windowConfig());
  if (!engine.renderer().hasWindow()) {
    std::fprintf(stderr, "no window: run under a display (xvfb-run)\n");
    return 1;
  }
  resetGameStatics();
  prepareGame(engine);
  WorkshopSession& session = LevelWorkshop::session();
  session.restored = true;
  buildOutOfReach(session.level);
  if (!engine.loadSceneNow(kWorkshopScene)) return 1;
  std::vector<double> work;
  long solving = 0;
  int proofs = 0;
  bool right = true;
  for (int i = 0; i < frames; ++i) {
    const long shownBefore = engine.renderer().framesShown();
    const Clock::time_point start = Clock::now();
    engine.runFrame(kFrameSeconds);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool shown = engine.renderer().framesShown() != shownBefore;
    work.push_back(ms - (shown ? 1000.0 * engine.renderer().lastPresentWaitSeconds() : 0.0));
    if (!shown) engine.renderer().waitForNextFrame();
    engine.input().releaseKey(right ? EngineKey::Left : EngineKey::Right);
    const LevelProver* prover = session.prover.get();
    if (prover && prover->working()) {
      ++solving;
      continue;
    }
    // The proof is over: the next edit starts another.
    ++proofs;
    if (idle) {
      if (GameObject* icon = engine.find("Canvas/Proof/State"))
        if (UIImage* ring = icon->getComponent<UIImage>()) ring->filled = true;
      spinProvingRing(engine, static_cast<float>(i) * kFrameSeconds);
      continue;
    }
    engine.input().pressKey(right ? EngineKey::Right : EngineKey::Left);
    right = !right;
  }
  std::vector<double> sorted = work;
  std::sort(sorted.begin(), sorted.end());
  const long over = std::count_if(work.begin(), work.end(), [](double ms) { return ms > kBudgetMs; });
  std::printf("workshop%s on %s, %d frames (%ld while the solver worked, %d proofs finished)\n",
              idle ? " (control: the solver at rest)" : "", engine.renderer().backendName().c_str(), frames, solving,
              proofs);
  for (std::size_t i = 0; i < work.size(); ++i)
    if (work[i] > kBudgetMs) std::printf("  frame %zu: %.2f ms\n", i, work[i]);
  std::printf("frame work: median %.2f ms, 99th %.2f ms, most %.2f ms; over 16.7 ms: %ld\n", sorted[sorted.size() / 2],
              sorted[sorted.size() * 99 / 100], sorted.back(), over);
  return 0;
}

}  // namespace
}  // namespace pelloran

int main(int argc, char** argv) {
  int frames = 1800;
  bool idle = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--idle")
      idle = true;
    else
      frames = std::max(60, std::atoi(argv[i]));
  }
  return pelloran::run(frames, idle);
}
