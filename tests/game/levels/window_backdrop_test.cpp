// In a real window (OpenGL under Xvfb: ctest's Window.BackdropTilesUnderXvfb), a frame whose
// camera moves starts from the back layer kept in tiles: it fills about two screens instead of
// every layer, and shows what drawing everything shows. Skips without a display.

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

TEST(WindowBackdropTest, AMovingCameraScrollsTheBackLayerAndShowsTheDirectPicture) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
  TempDir data;
  EngineConfig c;
  c.quietLog = true;
  c.dataDir = data.str();
  c.cacheDir = (data.path() / "cache").string();
  // Every frame drawn from the rasters of its own size, so the two ways compare.
  c.drawNearestRaster = false;
  registerEngineComponents();
  auto engine = std::make_unique<Engine>(c);
  Renderer& renderer = engine->renderer();
  if (!renderer.hasWindow() || renderer.backendName() == "software")
    GTEST_SKIP() << "no window with render targets that scroll: " << renderer.backendName();
  resetGameStatics();
  prepareGame(*engine);
  std::unique_ptr<InputScript> script = recording("level11_clear.txt");
  ASSERT_TRUE(script);
  engine->playInput(std::move(script));
  ASSERT_TRUE(engine->loadSceneNow("LEVEL11")) << engine->lastSceneError();

  int moving = 0, fromTiles = 0, withFragments = 0;
  double worstMovingFill = 0.0;
  Vec3 eye = Camera::main(*engine)->transform().worldPosition();
  for (int frame = 0; frame < 1500; frame += 6) {
    for (int i = 0; i < 6; ++i) engine->runFrame(1.0f / 60.0f);
    const Camera* camera = Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    const Vec3 now = camera->transform().worldPosition();
    const bool cameraMoved = now != eye;
    eye = now;
    // A frame the camera moved into, like those the window just showed.
    camera->transform().setWorldPosition(now + Vec3(0.05f, 0.0f, 0.0f));
    const Drawn kept = drawn(renderer, true);
    const Drawn direct = drawn(renderer, false);
    camera->transform().setWorldPosition(now);
    const Difference d = difference(kept.picture, direct.picture);
    EXPECT_LE(d.largest, kChannelTolerance) << "frame " << frame;
    EXPECT_LE(d.pixels, kMostDifferingShare * direct.picture.width * direct.picture.height) << "frame " << frame;
    if (!engine->physics().fragmentGroups().empty()) ++withFragments;
    if (!cameraMoved) continue;
    ++moving;
    if (kept.stats.fromBackdrop > 0 && !kept.stats.backdropComposed) ++fromTiles;
    worstMovingFill = std::max(worstMovingFill, kept.stats.overdraw);
    EXPECT_LT(kept.stats.overdraw, direct.stats.overdraw - 1.5) << "frame " << frame;
  }
  EXPECT_GT(moving, 20) << "the camera hardly moved: the recording no longer plays the level";
  EXPECT_EQ(fromTiles, moving) << "every moving frame starts from the tiles";
  EXPECT_LT(worstMovingFill, 2.5);
  EXPECT_GT(withFragments, 5) << "nothing shattered: the recording no longer plays the level";
}

}  // namespace
}  // namespace pelloran::testing
