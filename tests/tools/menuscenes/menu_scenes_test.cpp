#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/menuscenes/level_select_scene.h"
#include "tools/menuscenes/main_menu_scene.h"

namespace pelloran {
namespace {

std::string committedScene(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/../content/scenes/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The committed scenes must be what the tool makes from today's level list; after a change to
// the levels or the tool, run `menuscenes content/scenes`.
TEST(MenuScenes, TheCommittedScenesAreCurrent) {
  EXPECT_TRUE(committedScene("LEVEL_SELECT_new.json") == levelSelectSceneText())
      << "content/scenes/LEVEL_SELECT_new.json is stale: regenerate it with tools/menuscenes";
  EXPECT_TRUE(committedScene("MainMenu.json") == mainMenuSceneText())
      << "content/scenes/MainMenu.json is stale: regenerate it with tools/menuscenes";
}

}  // namespace
}  // namespace pelloran
