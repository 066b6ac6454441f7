#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/menuscenes/level_select_scene.h"

namespace pelloran {
namespace {

// The committed scene must be what the tool makes from today's level list; after a change to
// the levels or the tool, run `menuscenes content/scenes/LEVEL_SELECT_new.json`.
TEST(LevelSelectScene, TheCommittedSceneIsCurrent) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/../content/scenes/LEVEL_SELECT_new.json", std::ios::binary);
  ASSERT_TRUE(in) << "content/scenes/LEVEL_SELECT_new.json is missing";
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_TRUE(committed.str() == levelSelectSceneText())
      << "content/scenes/LEVEL_SELECT_new.json is stale: regenerate it with tools/menuscenes";
}

}  // namespace
}  // namespace pelloran
