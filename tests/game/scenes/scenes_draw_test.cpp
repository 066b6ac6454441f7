// Every scene in content/scenes shows something: a scene that draws one plain colour (no camera,
// or nothing in its view) is a broken showcase.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

// Distinct colours among a grid of sample points over the frame.
std::size_t coloursSeen(const Image& image) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; y += image.height / 24 + 1)
    for (int x = 0; x < image.width; x += image.width / 32 + 1) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
      colours.insert(std::uint32_t(image.rgba[at]) << 16 | std::uint32_t(image.rgba[at + 1]) << 8 | image.rgba[at + 2]);
    }
  return colours.size();
}

TEST(ScenesDraw, EverySceneInContentScenesDrawsSomething) {
  const std::filesystem::path folder = std::filesystem::path(PELLORAN_CONTENT_DIR) / "scenes";
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++scenes;
    resetGameStatics();
    HeadlessEngine e;
    prepareGame(*e);
    ASSERT_TRUE(e->loadSceneNow(name)) << e->lastSceneError();
    e.frames(30);
    const Image frame = e->renderer().captureFrame();
    ASSERT_GT(frame.width, 0);
    EXPECT_GT(coloursSeen(frame), 3u) << "the scene draws a plain colour";
  }
  EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace pelloran::testing
