// Writes the menu scenes into a scenes folder: menuscenes SCENES_DIR (content/scenes).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/menuscenes/level_select_scene.h"
#include "tools/menuscenes/main_menu_scene.h"

namespace {

bool write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing flushes what is still buffered, so a write that fails only then is seen by the test
  // below.
  out.close();
  if (!out) std::fprintf(stderr, "menuscenes: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: menuscenes SCENES_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The && stops at the first failure: without the level selection file the main menu is not
  // attempted. The folder must exist, as ofstream creates none.
  const bool ok = write(dir + "/LEVEL_SELECT_new.json", pelloran::levelSelectSceneText()) &&
                  write(dir + "/MainMenu.json", pelloran::mainMenuSceneText());
  return ok ? 0 : 1;
}
