/*
 * Lists the playable scenes and plays one of them with seeded random input. play() empties the
 * data folder, builds a new engine, loads the scene, then alternates between injecting a frame's
 * events and running that frame, checking all object positions after each. The caller's frame
 * counter is the only state shared with the watchdog thread.
 */
#include "tools/monkey/scene_monkey.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tools/monkey/monkey_input.h"

namespace pelloran::monkey {
namespace {

namespace fs = std::filesystem;

/// The first object whose place is not a number, as a finding.
std::optional<std::string> lostObject(const Engine& engine) {
  // Keeps the first find while the visit goes on to the end; infinities count as well as NaN.
  std::optional<std::string> found;
  engine.forEachObject([&](GameObject& object) {
    const Vec3 p = object.transform().localPosition();
    if (!found && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)))
      found = "object '" + object.name() + "' is at a position that is not a number";
  });
  return found;
}

}  // namespace

std::vector<std::string> everyScene(const std::string& contentDir) {
  std::vector<std::string> scenes;
  for (const World world : {World::Forest, World::Desert, World::Snow})
    for (const int level : levelsOfWorld(world))
      if (fs::exists(fs::path(contentDir) / "levels" / (std::to_string(level) + ".json")))
        scenes.push_back(levelSceneName(level));
  std::vector<std::string> files;
  std::error_code ec;
  // With an error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(fs::path(contentDir) / "scenes", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
  // Directory order is unspecified, and main() picks scenes by index, so sorting keeps a run's
  // scene the same everywhere.
  std::sort(files.begin(), files.end());
  scenes.insert(scenes.end(), files.begin(), files.end());
  return scenes;
}

std::optional<std::string> play(const SceneRun& run, std::atomic<long>& frame) {
  std::error_code ec;
  fs::remove_all(run.dataDir, ec);
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.contentDir = run.contentDir;
  config.dataDir = run.dataDir;
  resetGameStatics();
  registerEngineComponents();
  auto engine = std::make_unique<Engine>(config);
  prepareGame(*engine);
  if (!engine->loadSceneNow(run.scene)) return "cannot load: " + engine->lastSceneError();
  MonkeyInput input(run.seed);
  // The counter moves once per finished frame. An early return leaves it at the frame that lost
  // the object, which main() prints.
  for (frame = 0; frame < run.frames; ++frame) {
    for (const InputEvent& e : input.nextFrame()) engine->input().inject(e);
    engine->runFrame();
    if (std::optional<std::string> lost = lostObject(*engine)) return lost;
  }
  // The engine is destroyed on return, while main()'s watchdog still runs, so a hang in its
  // teardown is caught too.
  return std::nullopt;
}

}  // namespace pelloran::monkey
