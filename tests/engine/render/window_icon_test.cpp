// The window's icon, in a real window: it needs a display (CI runs it under Xvfb with the
// letterbox tests, see tests/CMakeLists.txt); without one it is skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

// Opens the game's window on a content folder whose art holds the icon or not.
std::unique_ptr<Engine> windowOn(const std::filesystem::path& content) {
  EngineConfig c;
  c.quietLog = true;
  c.contentDir = content.string();
  c.dataDir = (content / "data").string();
  registerEngineComponents();
  return std::make_unique<Engine>(c);
}

class WindowIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
  }
  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
};

TEST_F(WindowIconTest, TheWindowTakesTheGamesIcon) {
  std::filesystem::copy_file(std::filesystem::path(PELLORAN_CONTENT_DIR) / "art" / "icon.svg",
                             content / "art" / "icon.svg");
  const std::unique_ptr<Engine> engine = windowOn(content);
  EXPECT_FALSE(engine->log().contains("window: no icon"));
}

TEST_F(WindowIconTest, WithoutTheIconTheWindowOpensAndTheLogSaysWhy) {
  const std::unique_ptr<Engine> engine = windowOn(content);
  EXPECT_TRUE(engine->log().contains("window: no icon from " + (content / "art").string() + "/icon.svg"));
}

}  // namespace
}  // namespace pelloran
