// A level of the game played from its committed recording, to see what shattered bottles cost
// the physics step in play rather than in a made-up world:
//
//   bench_level_physics_bench LEVEL RECORDING [fragments|none]
//
// Each frame runs in a function named after its phase: the second after a ball hits a piece or
// a bottle (the impact), the second after a bottle shatters (fragments flying), and the rest. A
// callgrind run that collects only the physics step then gives each phase's instructions;
// bench/level_physics_phases does that for every level and prints them per step. With "none",
// every fragment is taken out of the world as it appears (the bottle still goes, with its
// blast): the control, showing what the rest of the level costs at the same time.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "bench/kept_apart.h"
#include "engine/core/option_parser.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "game/actors/bird.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"

namespace pelloran {
namespace {

constexpr long kFramesPerSecond = 60;
/// How long after a hit or a shattering its phase lasts.
constexpr long kPhaseFrames = kFramesPerSecond;
/// Frames played after the recording's last input, for the last throw to land.
constexpr long kTailFrames = 4 * kFramesPerSecond;
constexpr long kFrameLimit = 120 * kFramesPerSecond;

enum Phase { kImpact, kFragmentsFlying, kOther, kPhaseCount };
const char* const kPhaseNames[kPhaseCount] = {"impact", "fragmentsFlying", "other"};

// Kept out of line, so callgrind names each phase's frames apart.
PELLORAN_KEPT_APART void frameImpact(Engine& e) { e.runFrame(); }
PELLORAN_KEPT_APART void frameFragmentsFlying(Engine& e) { e.runFrame(); }
PELLORAN_KEPT_APART void frameOther(Engine& e) { e.runFrame(); }

int ballHits(const Engine& engine) {
  int hits = 0;
  for (GameObject* o : engine.findObjectsWithTag("Bird"))
    if (const Bird* bird = o->getComponent<Bird>()) hits += bird->ballCollsionCount;
  return hits;
}

int wholeBottles(const Engine& engine) {
  return static_cast<int>(engine.findObjectsWithTag("Pig").size());
}

void removeFragments(Engine& engine) {
  for (GameObject* o : engine.findObjectsWithTag("pig")) {
    if (!o->activeSelf()) continue;
    o->setActive(false);
    engine.destroy(*o);
  }
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Run {
  long steps[kPhaseCount] = {};
  int shatters = 0;
};

Run play(Engine& engine, const InputScript& input, bool keepFragments) {
  Run run;
  long lastHit = -kPhaseFrames;
  long lastShatter = -kPhaseFrames;
  int hits = ballHits(engine);
  int bottles = wholeBottles(engine);
  long tail = 0;
  for (long frame = 0; frame < kFrameLimit && tail < kTailFrames; ++frame) {
    const Phase phase = frame - lastShatter < kPhaseFrames ? kFragmentsFlying
                        : frame - lastHit < kPhaseFrames   ? kImpact
                                                           : kOther;
    const float fixedBefore = engine.time().fixedTime;
    switch (phase) {
      case kImpact:
        frameImpact(engine);
        break;
      case kFragmentsFlying:
        frameFragmentsFlying(engine);
        break;
      default:
        frameOther(engine);
        break;
    }
    run.steps[phase] +=
        std::lround((engine.time().fixedTime - fixedBefore) / engine.time().fixedDeltaTime);
    if (!keepFragments) removeFragments(engine);
    if (const int now = ballHits(engine); now != hits) {
      if (now > hits) lastHit = frame;
      hits = now;
    }
    if (const int now = wholeBottles(engine); now != bottles) {
      if (now < bottles) {
        run.shatters += bottles - now;
        lastShatter = frame;
      }
      bottles = now;
    }
    if (input.finished()) ++tail;
  }
  return run;
}

int benchMain(int argc, char** argv) {
  int level = 0;
  bool levelGiven = false;
  std::string recordingFile;
  std::string mode = "fragments";
  OptionParser options("bench_level_physics_bench", "bench_level_physics_bench LEVEL RECORDING [fragments|none]",
                       "Plays LEVEL from RECORDING and counts the physics steps of each phase; with \"none\"\n"
                       "every fragment is taken out of the world as it appears.");
  options.positional("LEVEL", "the level's number", level, 1, 999, levelGiven);
  options.positional("RECORDING", "the level's input recording", recordingFile, true);
  options.positional("MODE", "fragments (the default) or none", mode, false);
  if (const std::optional<int> exitCode = options.parseOrExit(argc, argv)) return *exitCode;
  // RECORDING is required after LEVEL, so a run without a level has stopped above.
  if (mode != "fragments" && mode != "none") {
    std::fprintf(stderr, "bench_level_physics_bench: MODE is fragments or none, not %s\n", mode.c_str());
    return 2;
  }
  const std::optional<std::string> recording = readFile(recordingFile);
  if (!recording) {
    std::fprintf(stderr, "%s: cannot read the recording\n", recordingFile.c_str());
    return 2;
  }
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(*recording, error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", recordingFile.c_str(), error.c_str());
    return 2;
  }
  const InputScript& input = *script;

  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("pelloran-level-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.dataDir = data.string();
  Run run;
  {
    Engine engine(config);
    resetGameStatics();
    // Recordings of level 1 are made with its tutorial already seen.
    Global::tutorialDisplaye = level == 1;
    prepareGame(engine);
    engine.playInput(std::move(script));
    if (!engine.loadSceneNow(levelSceneName(level))) {
      std::fprintf(stderr, "level %d: %s\n", level, engine.lastSceneError().c_str());
      return 1;
    }
    run = play(engine, input, mode == "fragments");
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);

  std::printf("level %d %s: shatters %d; steps per phase:", level, mode.c_str(), run.shatters);
  for (int p = 0; p < kPhaseCount; ++p) std::printf(" %s %ld", kPhaseNames[p], run.steps[p]);
  std::printf("\n");
  return 0;
}

}  // namespace
}  // namespace pelloran

int main(int argc, char** argv) { return pelloran::benchMain(argc, argv); }
