// The kept font lookup as an edited or damaged file may hold it: its lines after the header this
// machine writes, loaded, and every face it names opened and used to measure a few letters.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/text/font_library.h"
#include "engine/text/font_settings_cache.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

using namespace pelloran;
namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = fs::temp_directory_path() / ("pelloran-font-fuzz-" + std::to_string(getpid()));
  return dir;
}

// The lines a kept lookup starts with on this machine (what was asked, the environment): taken
// from a file the cache writes itself, so an input is all the rest.
const std::string& header() {
  static const std::string lines = [] {
    const FontSettingsCache cache(folder().string());
    FontSettings one;
    one.faces.emplace_back();
    cache.store(one, {});
    std::ifstream in(folder() / "fonts.txt");
    std::string text;
    for (std::string line; text.size() < 4096 && std::getline(in, line) && line.rfind("face", 0) != 0;)
      text += line + "\n";
    return text;
  }();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& start = header();
  std::ofstream(folder() / "fonts.txt", std::ios::binary | std::ios::trunc) << start << fuzz::text(data, size);
  const std::optional<FontSettings> settings = FontSettingsCache(folder().string()).load();
  if (!settings) return 0;
  Log log;
  log.setEchoToStderr(false);
  FontLibrary fonts(*settings, log);
  for (int face = 0; face < fonts.faceCount(); ++face)
    for (const bool bold : {false, true})
      if (fonts.available(face, bold)) fonts.measure(face, bold, 16, false, "Ab\xe6\x97\xa5");
  return 0;
}
