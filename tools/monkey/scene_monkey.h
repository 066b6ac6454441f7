#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloran::monkey {

/// Every scene the game has: the levels with a file, in play order, then the content folder's scenes.
std::vector<std::string> everyScene(const std::string& contentDir);

/// One scene played from a fresh game and data folder with random input.
struct SceneRun {
  std::string scene;
  std::uint64_t seed = 0;
  long frames = 0;
  std::string contentDir;
  std::string dataDir;  // emptied first
};

/// What went wrong in a run, if anything the process survived: a scene that cannot load, or an
/// object sent to a position that is not a number. `frame` is updated as the run goes, for a
/// watchdog to see it stall.
std::optional<std::string> play(const SceneRun& run, std::atomic<long>& frame);

}  // namespace pelloran::monkey
