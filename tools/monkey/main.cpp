// monkey: plays every scene of the game with random presses, drags, touches, wheel, back key and
// key presses, each run from its own seed, until the time is up. Anything found (a crash, a
// sanitizer report, a Box2D assertion, a hang, a lost object) fails it, after a line that names
// the scene and the seed to play it again with.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/monkey/scene_monkey.h"

namespace {

using namespace pelloran::monkey;
using Clock = std::chrono::steady_clock;

// A frame that has not finished in this long is a hang.
constexpr auto kHangTime = std::chrono::seconds(60);

struct Arguments {
  std::uint64_t seed = 0;
  double seconds = 60.0;
  long frames = 600;
  std::vector<std::string> scenes;
  std::string contentDir = PELLORAN_CONTENT_DIR;
  bool ok = true;
};

void usage(const char* program) {
  std::printf(
      "usage: %s [options]\n"
      "  --seed N        seed of the first run (default: from the clock); run i uses N + i\n"
      "  --seconds S     play until S seconds have passed (default 60), at least one run\n"
      "  --frames N      frames per run (default 600)\n"
      "  --scene NAME    play only this scene (may be given more than once)\n"
      "  --content DIR   read scenes, levels, art and sounds from DIR\n",
      program);
}

Arguments parse(int argc, char** argv) {
  Arguments args;
  args.seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue)
      args.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--seconds" && hasValue)
      args.seconds = std::atof(argv[++i]);
    else if (a == "--frames" && hasValue)
      args.frames = std::atol(argv[++i]);
    else if (a == "--scene" && hasValue)
      args.scenes.emplace_back(argv[++i]);
    else if (a == "--content" && hasValue)
      args.contentDir = argv[++i];
    else
      args.ok = false;
  }
  args.ok = args.ok && args.frames > 0;
  return args;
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
  Arguments args = parse(argc, argv);
  if (!args.ok) {
    usage(argv[0]);
    return 2;
  }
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
