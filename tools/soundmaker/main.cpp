// soundmaker OUTDIR: writes every sound of the game into OUTDIR (WAV effects, Ogg Vorbis music).
// The output is the same, byte for byte, on every run.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/option_parser.h"
#include "tools/soundmaker/sound_set.h"

int main(int argc, char** argv) {
  std::string outDir;
  pelloran::OptionParser options("soundmaker", "soundmaker OUTDIR",
                                 "Writes every sound of the game into OUTDIR, the same bytes on every run.");
  options.positional("OUTDIR", "the folder to write the sounds into (content/sounds)", outDir, true);
  if (const std::optional<int> exit = options.parseOrExit(argc, argv)) return *exit;
  std::string error;
  if (!pelloran::soundmaker::writeSoundSet(outDir, error)) {
    std::fprintf(stderr, "soundmaker: %s\n", error.c_str());
    return 1;
  }
  for (const auto& s : pelloran::soundmaker::soundList()) {
    std::printf("%s/%.*s\n", outDir.c_str(), static_cast<int>(s.fileName.size()), s.fileName.data());
  }
  return 0;
}
