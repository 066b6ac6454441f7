// Cache files as another program may leave them: a raster entry made of the input, or the kept
// backdrop this build writes with the input spliced in from a place the input names (the choice
// and the place come from the input's last bytes); each loaded as a start does and, when
// accepted, its pixels read through.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/kept_backdrop.h"
#include "engine/render/raster_cache.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

using namespace pelloran;
namespace fs = std::filesystem;

constexpr int kSide = 4;
constexpr std::uint64_t kView = 7;
constexpr std::uint64_t kHeld[] = {11, 12};

const fs::path& folder() {
  static const fs::path dir = fs::temp_directory_path() / ("pelloran-cache-fuzz-" + std::to_string(getpid()));
  return dir;
}

Log& quietLog() {
  static Log log;
  log.setEchoToStderr(false);
  return log;
}

// A whole backdrop this build would keep, so spliced inputs reach past its environment line.
const std::string& keptBackdrop() {
  static const std::string bytes = [] {
    const std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0x40);
    const std::string files[] = {(folder() / "art.svg").string()};
    std::ofstream(files[0]) << "<svg/>";
    KeptBackdrop(quietLog(), folder().string(), "software").store(kView, kHeld, files, kSide, kSide, pixels);
    std::ostringstream text;
    text << std::ifstream(folder() / "backdrop.kept", std::ios::binary).rdbuf();
    return text.str();
  }();
  return bytes;
}

unsigned sum(const std::uint8_t* bytes, std::size_t count) {
  unsigned total = 0;
  for (std::size_t i = 0; i < count; ++i) total += bytes[i];
  return total;
}

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string& kept = keptBackdrop();
  if (input.ConsumeBool()) {
    write(folder() / "k-fuzz.raster", input.ConsumeRemainingBytesAsString());
    const std::optional<RasterCache::Mapped> raster = RasterCache(quietLog(), folder().string()).load("k-fuzz");
    if (raster && raster->width() > 0 && raster->height() > 0)
      sum(raster->rgba(), static_cast<std::size_t>(raster->width()) * static_cast<std::size_t>(raster->height()) * 4);
    return 0;
  }
  const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, kept.size());
  const bool keepTail = input.ConsumeBool();
  const std::string splice = input.ConsumeRemainingBytesAsString();
  std::string bytes = kept.substr(0, at) + splice;
  if (keepTail && at + splice.size() < kept.size()) bytes += kept.substr(at + splice.size());
  write(folder() / "backdrop.kept", bytes);
  const std::optional<KeptBackdrop::Picture> picture =
      KeptBackdrop(quietLog(), folder().string(), "software").load(kView, kHeld, kSide, kSide);
  if (picture) sum(picture->pixels, kSide * kSide * 4);
  return 0;
}
