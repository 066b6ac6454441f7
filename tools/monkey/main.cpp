// monkey: plays every scene of the game with random presses, drags, touches, wheel, back key and
// key presses, each run from its own seed, until the time is up. Anything found (a crash, a
// sanitizer report, a Box2D assertion, a hang, a lost object) fails it, after a line that names
// the scene and the seed to play it again with.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/option_parser.h"
#include "tools/monkey/scene_monkey.h"

namespace {

using namespace pelloran::monkey;
using pelloran::OptionParser;
using Clock = std::chrono::steady_clock;

// A frame that has not finished in this long is a hang.
constexpr auto kHangTime = std::chrono::seconds(60);

struct Arguments {
  std::uint64_t seed = 0;
  double seconds = 60.0;
  long frames = 600;
  std::vector<std::string> scenes;
  std::string contentDir = PELLORAN_CONTENT_DIR;
};

OptionParser options(Arguments& args) {
  OptionParser parser("monkey", "monkey [options]",
                      "Plays every scene of the game with random input, each run from its own seed, until the\n"
                      "time is up; a crash, a sanitizer report, a hang or a lost object fails it.");
  parser.number("--seed", "N", "seed of the first run (default: from the clock); run i uses N + i", args.seed);
  parser.number("--seconds", "S", "play until S seconds have passed (default 60), at least one run", args.seconds,
                0.0, 1e9);
  parser.number("--frames", "N", "frames per run (default 600)", args.frames, 1, 100'000'000);
  parser.texts("--scene", "NAME", "play only this scene (may be given more than once)", args.scenes);
  parser.text("--content", "DIR", "read scenes, levels, art and sounds from DIR", args.contentDir);
  return parser;
}

/// Ends the process when the run's frame stops moving.
void watch(const std::atomic<long>& frame, const std::atomic<bool>& done, const std::string& scene,
           std::uint64_t seed) {
  long seen = -1;
  auto since = Clock::now();
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (const long now = frame; now != seen) {
      seen = now;
      since = Clock::now();
    } else if (Clock::now() - since > kHangTime) {
      std::fprintf(stderr, "monkey: HANG in %s (seed %llu) at frame %ld\n", scene.c_str(),
                   static_cast<unsigned long long>(seed), seen);
      std::abort();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  args.seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
  if (const std::optional<int> exit = options(args).parseOrExit(argc, argv)) return *exit;
  if (args.scenes.empty()) args.scenes = everyScene(args.contentDir);
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("pelloran-monkey-" + std::to_string(getpid()))).string();
  const auto start = Clock::now();
  long runs = 0;
  do {
    SceneRun run{args.scenes[static_cast<std::size_t>(runs) % args.scenes.size()], args.seed + static_cast<std::uint64_t>(runs),
                 args.frames, args.contentDir, dataDir};
    // Printed first, so a crash or sanitizer report that ends the process follows its seed.
    std::fprintf(stderr, "monkey: %s (seed %llu)\n", run.scene.c_str(), static_cast<unsigned long long>(run.seed));
    std::atomic<long> frame{0};
    std::atomic<bool> done{false};
    std::thread watchdog(watch, std::cref(frame), std::cref(done), run.scene, run.seed);
    const std::optional<std::string> finding = play(run, frame);
    done = true;
    watchdog.join();
    ++runs;
    if (finding) {
      std::fprintf(stderr, "monkey: FINDING in %s (seed %llu, frame %ld): %s\n  again: monkey --seed %llu --scene %s\n",
                   run.scene.c_str(), static_cast<unsigned long long>(run.seed), frame.load(), finding->c_str(),
                   static_cast<unsigned long long>(run.seed), run.scene.c_str());
      std::filesystem::remove_all(dataDir);
      return 1;
    }
  } while (std::chrono::duration<double>(Clock::now() - start).count() < args.seconds);
  std::filesystem::remove_all(dataDir);
  std::printf("monkey: %ld runs of %ld frames from seed %llu, nothing found\n", runs, args.frames,
              static_cast<unsigned long long>(args.seed));
  return 0;
}
