// Writes the menu scenes into a scenes folder: menuscenes SCENES_DIR (content/scenes).
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/option_parser.h"
#include "tools/menuscenes/level_select_scene.h"
#include "tools/menuscenes/main_menu_scene.h"

namespace {

bool write(const std::string& path, const std::string& text) {
  // Binary mode keeps each "\n" as one byte on every platform, so the written scenes do not differ
  // between machines.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a failed last write shows in the state tested next, as a failed
  // open does.
  out.close();
  if (!out) std::fprintf(stderr, "menuscenes: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  pelloran::OptionParser options("menuscenes", "menuscenes SCENES_DIR",
                                 "Writes the menu scenes (the level selection from the game's level list, the\n"
                                 "main menu) into SCENES_DIR.");
  options.positional("SCENES_DIR", "the scenes folder to write into (content/scenes)", dir, true);
  if (const std::optional<int> exit = options.parseOrExit(argc, argv)) return *exit;
  // The && stops at the first failure: without the level selection the main menu is neither built
  // nor written, and the exit code is 1.
  const bool ok = write(dir + "/LEVEL_SELECT_new.json", pelloran::levelSelectSceneText()) &&
                  write(dir + "/MainMenu.json", pelloran::mainMenuSceneText());
  return ok ? 0 : 1;
}
