// In a real window (OpenGL under Xvfb: ctest's Window.BackdropTilesUnderXvfb), a frame whose
// camera moves starts from the back layer kept in tiles: it fills about two screens instead of
// every layer, and shows what drawing everything shows, a layer scrolling at a parallax included.
// Skips without a display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

// The tiles are drawn into 256-pixel targets, where llvmpipe's interpolation of texture
// coordinates rounds differently in the last bit: a layer's filtered edge may land a step or two
// of 255 off, on under 0.1 % of the pixels (measured: at most 112 pixels, 2 steps). Anything
// misplaced, missing or drawn over differs by far more.
constexpr int kChannelTolerance = 2;
constexpr double kMostDifferingShare = 0.001;

struct Difference {
  int pixels = 0;
  int largest = 0;
};

Difference difference(const Image& a, const Image& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) return Difference{a.width * a.height + 1, 255};
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int step = 0;
    for (std::size_t c = 0; c < 3; ++c) step = std::max(step, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    if (step > 0) ++d.pixels;
    d.largest = std::max(d.largest, step);
  }
  return d;
}

struct Drawn {
  Image picture;
  Renderer::FrameStats stats;
};

Drawn drawn(Renderer& renderer, bool kept) {
  renderer.setBackdropCache(kept);
  Drawn d{renderer.captureFrame(), renderer.lastFrameStats()};
  renderer.setBackdropCache(true);
  return d;
}

std::unique_ptr<InputScript> recording(const std::string& name) {
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(text.str(), error);
  EXPECT_TRUE(script) << error;
  return script;
}

class WindowBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
    EngineConfig c;
    c.quietLog = true;
    c.dataDir = data.str();
    c.cacheDir = (data.path() / "cache").string();
    // Every frame drawn from the rasters of its own size, so the two ways compare.
    c.drawNearestRaster = false;
    registerEngineComponents();
    engine = std::make_unique<Engine>(c);
    if (!engine->renderer().hasWindow() || engine->renderer().backendName() == "software")
      GTEST_SKIP() << "no window with render targets that scroll: " << engine->renderer().backendName();
    resetGameStatics();
    prepareGame(*engine);
  }

  // The frames run, then one more with the camera a few pixels on, drawn both ways: they must
  // show the same picture; returns the kept drawing's figures.
  Renderer::FrameStats movedFrameBothWays(int frames, const char* what) {
    for (int i = 0; i < frames; ++i) engine->runFrame(1.0f / 60.0f);
    Transform& camera = Camera::main(*engine)->transform();
    const Vec3 at = camera.worldPosition();
    camera.setWorldPosition(at + Vec3(0.05f, 0.0f, 0.0f));
    const Drawn kept = drawn(engine->renderer(), true);
    const Drawn direct = drawn(engine->renderer(), false);
    camera.setWorldPosition(at);
    const Difference d = difference(kept.picture, direct.picture);
    EXPECT_LE(d.largest, kChannelTolerance) << what;
    EXPECT_LE(d.pixels, kMostDifferingShare * direct.picture.width * direct.picture.height) << what;
    EXPECT_LT(kept.stats.overdraw, direct.stats.overdraw - 1.0) << what;
    return kept.stats;
  }

  TempDir data;
  std::unique_ptr<Engine> engine;
};

TEST_F(WindowBackdropTest, AMovingCameraScrollsTheBackLayerThroughARecordedLevel) {
  std::unique_ptr<InputScript> script = recording("level11_clear.txt");
  ASSERT_TRUE(script);
  engine->playInput(std::move(script));
  ASSERT_TRUE(engine->loadSceneNow("LEVEL11")) << engine->lastSceneError();
  int moved = 0, fromTiles = 0, withFragments = 0;
  double worstFill = 0.0;
  for (int frame = 0; frame < 1500; frame += 6) {
    const Renderer::FrameStats kept = movedFrameBothWays(6, ("frame " + std::to_string(frame)).c_str());
    ++moved;
    if (kept.fromBackdrop > 0 && !kept.backdropComposed) ++fromTiles;
    worstFill = std::max(worstFill, kept.overdraw);
    if (!engine->physics().fragmentGroups().empty()) ++withFragments;
  }
  EXPECT_EQ(fromTiles, moved) << "every moving frame starts from the tiles";
  // A screen of tiles and what moves over it; the result panel's dimming and panel add 1.7.
  EXPECT_LT(worstFill, 3.0) << "a moving frame fills about two screens at most";
  EXPECT_GT(withFragments, 5) << "nothing shattered: the recording no longer plays the level";
}

TEST_F(WindowBackdropTest, ARidgeScrollingAtAParallaxLeavesTheSkyBehindItInTiles) {
  ASSERT_TRUE(engine->loadSceneNow("LEVEL131")) << engine->lastSceneError();
  for (int i = 0; i < 120; ++i) engine->runFrame(1.0f / 60.0f);
  Transform& camera = Camera::main(*engine)->transform();
  for (int step = 0; step < 30; ++step) {
    // The camera pans on; the ridge follows it at half its speed.
    camera.setWorldPosition(camera.worldPosition() + Vec3(0.1f, 0.0f, 0.0f));
    const Renderer::FrameStats kept = movedFrameBothWays(1, ("step " + std::to_string(step)).c_str());
    if (step > 1) {
      EXPECT_GT(kept.fromBackdrop, 0) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace pelloran::testing
