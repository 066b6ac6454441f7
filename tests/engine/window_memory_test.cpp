/*
 * Checks that a window's size and full-screen mode survive from one engine run to the next. The
 * first test calls the reader and writer directly with good and bad files. The other two write a
 * placement, run an Engine on the same config inside an inner scope, and read the file back only
 * after that scope has destroyed the engine.
 */
#include "engine/window_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

void writeText(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

/// A windowed engine's settings on SDL's dummy screen, its window remembered in `dir`.
EngineConfig windowedOnTheDummyScreen(const testing::TempDir& dir) {
  // SDL reads this variable when its video starts, so it must be set before an Engine is made. The
  // 1 replaces a value already in the environment, and the setting lasts for the rest of the
  // process.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EngineConfig c;
  c.quietLog = true;
  c.dataDir = dir.str();
  c.windowMemoryFile = (dir.path() / "config" / "window.json").string();
  return c;
}

TEST(WindowMemory, ReadsOnlyASensiblePlacement) {
  testing::TempDir dir;
  const std::string file = (dir.path() / "window.json").string();
  Log log;
  log.setEchoToStderr(false);
  EXPECT_FALSE(readWindowPlacement(file, log)) << "no file yet";
  EXPECT_TRUE(log.lines().empty()) << "a first start is not a problem";

  // Each text breaks one rule: no JSON, no object, a missing or non-boolean mode, a size out of
  // range, a fraction. 4294967297 is 2^32 + 1, which would pass for a width of 1 if narrowed to 32
  // bits before the range check.
  const std::vector<std::string> refused = {
      "not json", "[]", R"({"width": 900, "height": 500})", R"({"width": 900, "height": 500, "fullscreen": 1})",
      R"({"width": 20, "height": 500, "fullscreen": false})", R"({"width": 900, "height": 1e12, "fullscreen": false})",
      R"({"width": 900.5, "height": 500, "fullscreen": false})", R"({"width": 4294967297, "height": 500, "fullscreen": false})"};
  for (const std::string& text : refused) {
    writeText(file, text);
    // Without this, the message logged for an earlier text would satisfy the check for this one.
    log.clear();
    EXPECT_FALSE(readWindowPlacement(file, log)) << text;
    EXPECT_TRUE(log.contains("not a window placement")) << text;
  }

  // The folder "new" does not exist yet, so the writer has to create it.
  ASSERT_TRUE(writeWindowPlacement((dir.path() / "new" / "window.json").string(), {900, 500, true}, log));
  const auto back = readWindowPlacement((dir.path() / "new" / "window.json").string(), log);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 900);
  EXPECT_EQ(back->height, 500);
  EXPECT_TRUE(back->fullscreen);
}

TEST(WindowMemory, TheWindowComesBackAtTheSizeAndModeItWasLeftIn) {
  testing::TempDir dir;
  const EngineConfig c = windowedOnTheDummyScreen(dir);
  Log log;
  writeWindowPlacement(c.windowMemoryFile, {900, 500, false}, log);
  {
    Engine engine(c);
    if (!engine.renderer().hasWindow()) GTEST_SKIP() << "no dummy video driver in this SDL";
    EXPECT_EQ(engine.renderer().windowSize(), std::make_pair(900, 500));
    // Differs from the 900 × 500 written above, so the values read back below can only come from
    // this run.
    engine.renderer().setWindowSize(1000, 600);
  }
  auto stored = readWindowPlacement(c.windowMemoryFile, log);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width, 1000);
  EXPECT_EQ(stored->height, 600);
  EXPECT_FALSE(stored->fullscreen);

  {
    Engine engine(c);
    engine.renderer().setFullscreen(true);
    if (!engine.renderer().fullscreen()) GTEST_SKIP() << "this video driver has no full screen";
  }
  stored = readWindowPlacement(c.windowMemoryFile, log);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->fullscreen);
  EXPECT_EQ(stored->width, 1000) << "the windowed size to come back to is kept";
  {
    Engine engine(c);
    EXPECT_TRUE(engine.renderer().fullscreen());
    engine.renderer().setFullscreen(false);
    // This engine started in full screen, so it can know 1000 × 600 only from the file.
    EXPECT_EQ(engine.renderer().windowSize(), std::make_pair(1000, 600)) << "leaving full screen restores the size";
  }
}

TEST(WindowMemory, ARememberedSizeLargerThanTheScreenIsHeldToIt) {
  testing::TempDir dir;
  const EngineConfig c = windowedOnTheDummyScreen(dir);
  Log log;
  writeWindowPlacement(c.windowMemoryFile, {16384, 16384, false}, log);
  std::pair<int, int> shown;
  {
    Engine engine(c);
    if (!engine.renderer().hasWindow()) GTEST_SKIP() << "no dummy video driver in this SDL";
    shown = engine.renderer().windowSize();
  }
  // The dummy driver's screen is 1024 × 768.
  EXPECT_LE(shown.first, 1024);
  EXPECT_LE(shown.second, 768);
  const auto stored = readWindowPlacement(c.windowMemoryFile, log);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::make_pair(stored->width, stored->height), shown) << "the size written back is the one shown";
}

}  // namespace
}  // namespace pelloran
