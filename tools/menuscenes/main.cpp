// Writes the level selection scene: menuscenes OUTPUT_FILE (content/scenes/LEVEL_SELECT_new.json).
#include <cstdio>
#include <fstream>

#include "tools/menuscenes/level_select_scene.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: menuscenes OUTPUT_FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << pelloran::levelSelectSceneText();
  out.close();
  if (!out) {
    std::fprintf(stderr, "menuscenes: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
