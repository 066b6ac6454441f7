// soundmaker OUTDIR: writes every sound of the game into OUTDIR (WAV effects, Ogg Vorbis music).
// The output is the same, byte for byte, on every run.
#include <cstdio>
#include <string>

#include "tools/soundmaker/sound_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundmaker OUTDIR\n");
    return 2;
  }
  std::string error;
  if (!pelloran::soundmaker::writeSoundSet(argv[1], error)) {
    std::fprintf(stderr, "soundmaker: %s\n", error.c_str());
    return 1;
  }
  for (const auto& s : pelloran::soundmaker::soundList()) {
    std::printf("%s/%.*s\n", argv[1], static_cast<int>(s.fileName.size()), s.fileName.data());
  }
  return 0;
}
