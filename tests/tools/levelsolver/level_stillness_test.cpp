// Every level file loads and stands still for 300 frames untouched: nothing falls on its own, so
// every bottle that falls was knocked down by the player.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/levels.h"
#include "tools/levelsolver/level_solver.h"

namespace pelloran::levelsolver {
namespace {

std::vector<int> levelsWithAFile() {
  std::vector<int> found;
  for (World world : {World::Forest, World::Desert, World::Snow}) {
    for (int level : levelsOfWorld(world)) {
      const std::string file = std::string(PELLORAN_CONTENT_DIR) + "/levels/" + std::to_string(level) + ".json";
      if (std::filesystem::exists(file)) found.push_back(level);
    }
  }
  return found;
}

class LevelFile : public ::testing::TestWithParam<int> {};

TEST_P(LevelFile, StandsStillFor300FramesUntouched) {
  SolverOptions options;
  options.level = GetParam();
  const Stillness still = checkStillness(options, 300);
  ASSERT_TRUE(still.loaded) << levelSceneName(options.level) << " does not load";
  EXPECT_TRUE(still.standsStill()) << levelSceneName(options.level) << ": " << still.bottlesDown
                                   << " bottles down; " << still.mostMoved << " moved " << still.largestMove
                                   << " units and turned " << still.largestTurn << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Every, LevelFile, ::testing::ValuesIn(levelsWithAFile()),
                         [](const ::testing::TestParamInfo<int>& param) { return levelSceneName(param.param); });

}  // namespace
}  // namespace pelloran::levelsolver
