/*
 * Puts FIFOs, huge sparse files and symbolic links where the engine expects its caches, settings
 * and content, and checks that the readers turn them down. A table pairs a function that creates
 * the bad file with one that runs a reader on it and tells whether it refused. The parent process
 * creates the file and a child runs the reader, so a hang or crash stays in the child. A separate
 * test covers a cache file that is cut short after it was opened.
 */
#include "engine/core/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content_path.h"
#include "engine/core/log.h"
#include "engine/core/mapped_file.h"
#include "engine/render/kept_backdrop.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/font_settings_cache.h"
#include "engine/window_memory.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// ASSERT_EQ returns only from this helper, so after a failure the caller still goes on, without
// the FIFO.
void makeFifo(const fs::path& path) {
  fs::create_directories(path.parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// A file that claims 8 GiB and takes no room.
void makeSparseGiant(const fs::path& path) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the file exists with its
  // one byte before resize_file extends it.
  std::ofstream(path) << "x";
  // The cast comes before the shift because 8 << 30 is 2^33, too large for a 32-bit int.
  fs::resize_file(path, std::uintmax_t{8} << 30);
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every reader of a file that may be replaced from outside turns down a FIFO at once (a plain
// open would wait for a writer for ever) and a file far larger than its kind, before reading.
// Each row runs in a child that an alarm ends, so a reader that blocks fails instead of hanging.
TEST(FilesThatAreNotFilesDeathTest, EveryReaderRefusesAFifoAndAnOversizedFileAtOnce) {
  // `make` runs in the parent and `refused` in the child, whose exit code carries the answer back.
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> make;
    std::function<bool(const fs::path& dir, Log& log)> refused;
  };
  const auto rasterEntry = [](const fs::path& dir) { return dir / "cache" / "k-2x2.raster"; };
  // Besides refusing, the cache must remove the bad entry. symlink_status looks at the name itself
  // without following a link, so a leftover of any kind counts as still there.
  const auto rasterRefused = [&](const fs::path& dir, Log& log) {
    return !RasterCache(log, (dir / "cache").string()).load("k-2x2") && !fs::exists(fs::symlink_status(rasterEntry(dir)));
  };
  const auto backdropRefused = [](const fs::path& dir, Log& log) {
    const std::uint64_t leading[] = {1};
    return !KeptBackdrop(log, dir.string(), "software").load(1, leading, 1280, 720);
  };
  const auto fontsRefused = [](const fs::path& dir, Log&) { return !FontSettingsCache(dir.string()).load(); };
  // Finding no placement is not enough: the log must also name the file that could not be read.
  const auto windowRefused = [](const fs::path& dir, Log& log) {
    return !readWindowPlacement((dir / "window.json").string(), log) && log.contains("window.json cannot be read");
  };
  const auto contentRefused = [](const fs::path& dir, Log&) {
    std::string text;
    std::string why;
    return readContentFile(dir.string(), "levels/2.json", text, why) == ContentRead::Refused && !why.empty();
  };
  // Needs a whole engine, because the sprite's file is reached by drawing it: captureFrame()
  // renders the scene, and the log then tells why the art was refused.
  const auto spriteRefused = [](const fs::path& dir, Log&) {
    EngineConfig config;
    config.headless = true;
    config.quietLog = true;
    config.contentDir = dir.string();
    config.dataDir = (dir / "data").string();
    registerEngineComponents();
    Engine engine(config);
    test::addMainCamera(engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f);
    engine.createObject("Piped").addComponent<SpriteRenderer>().sprite = "piped.svg";
    engine.renderer().captureFrame();
    return engine.log().contains("sprite 'art/piped.svg' cannot be read (not a regular file)");
  };
  const std::vector<Case> cases = {
      {"a FIFO as a raster entry", [&](const fs::path& d) { makeFifo(rasterEntry(d)); }, rasterRefused},
      {"an 8 GiB raster entry", [&](const fs::path& d) { makeSparseGiant(rasterEntry(d)); }, rasterRefused},
      {"a FIFO as the kept backdrop", [](const fs::path& d) { makeFifo(d / "backdrop.kept"); }, backdropRefused},
      {"an 8 GiB kept backdrop", [](const fs::path& d) { makeSparseGiant(d / "backdrop.kept"); }, backdropRefused},
      {"a FIFO as the kept font lookup", [](const fs::path& d) { makeFifo(d / "fonts.txt"); }, fontsRefused},
      {"an 8 GiB kept font lookup", [](const fs::path& d) { makeSparseGiant(d / "fonts.txt"); }, fontsRefused},
      {"a FIFO as window.json", [](const fs::path& d) { makeFifo(d / "window.json"); }, windowRefused},
      {"an 8 GiB window.json", [](const fs::path& d) { makeSparseGiant(d / "window.json"); }, windowRefused},
      {"a FIFO as a content file", [](const fs::path& d) { makeFifo(d / "levels" / "2.json"); }, contentRefused},
      {"a link from a content file to /dev/zero",
       [](const fs::path& d) {
         // /dev/zero never comes to an end, so a reader that follows the link and reads until end
         // of file would not return.
         fs::create_directories(d / "levels");
         fs::create_symlink("/dev/zero", d / "levels" / "2.json");
       },
       contentRefused},
      {"an 8 GiB content file", [](const fs::path& d) { makeSparseGiant(d / "levels" / "2.json"); }, contentRefused},
      {"a FIFO as a sprite", [](const fs::path& d) { makeFifo(d / "art" / "piped.svg"); }, spriteRefused},
      {"a content file linked outside the content folder",
       [](const fs::path& d) {
         // The target is an ordinary file with valid JSON, so only its place outside the folder
         // can be the reason for refusal. Its name is built from the temporary folder's name,
         // which keeps it apart from other runs.
         writeText(d.parent_path() / (d.filename().string() + "-outside.json"), "{}");
         fs::create_directories(d / "levels");
         fs::create_symlink(d.parent_path() / (d.filename().string() + "-outside.json"), d / "levels" / "2.json");
       },
       contentRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    c.make(dir.path());
    // An alarm kills the child by a signal, which ExitedWithCode(0) does not accept. _Exit ends
    // the child without running destructors, so cleaning up the temporary folder is left to the
    // parent.
    EXPECT_EXIT(
        {
          ::alarm(20);
          Log log;
          log.setEchoToStderr(false);
          std::_Exit(c.refused(dir.path(), log) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::error_code ignored;
    // The linked target lies beside the temporary folder, so it has to be removed separately. Most
    // rows have no such file, hence the error code that is ignored.
    fs::remove(dir.path().parent_path() / (dir.path().filename().string() + "-outside.json"), ignored);
  }
}

TEST(FilesThatAreNotFiles, AMappedCacheFileCutShortMeanwhileIsStillReadWhole) {
  testing::TempDir dir;
  const fs::path path = dir.path() / "entry";
  const std::string bytes(3 << 20, '\x5a');
  writeText(path, bytes);
  // The cap equals the file's size, which must still be accepted; at the end of the test one byte
  // less is refused.
  std::optional<MappedFile> file = MappedFile::open(path.string(), bytes.size());
  ASSERT_TRUE(file);
  // Another program rewriting the file in place: a mapping of the file itself would fault here.
  fs::resize_file(path, 0);
  // The span points into `file`, so that object has to outlive it.
  const std::span<const std::uint8_t> read = file->bytes();
  ASSERT_EQ(read.size(), bytes.size());
  EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](std::uint8_t b) { return b == 0x5a; }));
  // The file has been empty since the resize above.
  EXPECT_FALSE(MappedFile::open(path.string(), bytes.size())) << "an empty file is no entry";
  writeText(path, bytes);
  EXPECT_FALSE(MappedFile::open(path.string(), bytes.size() - 1)) << "over the cap";
}

}  // namespace
}  // namespace pelloran
