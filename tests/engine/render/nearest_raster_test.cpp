// A zoom that needs rasters of new sizes does not wait for them: the sprite is drawn from the one
// it has, scaled, until the right one, made on a worker, is ready; from then on the picture is
// the one drawn from the right rasters at once. Large art seen for the first time, with no raster
// kept from an earlier start, is shown from a quick small raster the same way.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

class NearestRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Striped two pixels a stripe: a raster a quarter the size blurs them, a flat fill would not show it.
    std::ofstream sky(content / "art" / "sky.svg");
    sky << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1400\" height=\"800\" viewBox=\"0 0 1400 800\">"
        << "<rect width=\"1400\" height=\"800\" fill=\"#3060c0\"/>";
    for (int x = 0; x < 1400; x += 4) sky << "<rect x=\"" << x << "\" width=\"2\" height=\"800\" fill=\"#ffffff\"/>";
    sky << "</svg>";
    test::writeFlatSvg(content, "block.svg", "#e02020", 100, 100);
    test::writeFlatSvg(content, "wall.svg", "#20a040", 600, 600);
  }

  struct Scene {
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
  };

  Scene scene(bool drawNearest, const std::filesystem::path& cache = {}) {
    EngineConfig c;
    c.cacheDir = cache.string();
    c.headless = true;
    c.quietLog = true;
    c.contentDir = content.string();
    c.dataDir = content.string();
    c.drawNearestRaster = drawNearest;
    registerEngineComponents();
    Scene s{std::make_unique<Engine>(c)};
    s.camera = &test::addMainCamera(*s.engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f);
    GameObject& sky = s.engine->createObject("Sky");
    sky.addComponent<SpriteRenderer>().sprite = "sky.svg";
    GameObject& block = s.engine->createObject("Block");
    block.transform().setLocalPosition(Vec3(1.0f, 0.5f, 0.0f));
    block.addComponent<SpriteRenderer>().sprite = "block.svg";
    return s;
  }

  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
};

bool samePicture(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height && a.rgba == b.rgba; }

std::array<int, 3> pixel(const Image& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return std::array<int, 3>{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

// Frames until every sprite is drawn from its own raster and none is still being made (a quick
// stand-in waits for its sharp raster on a worker, which a loaded machine makes late): the last one.
Image sharpened(Engine& engine) {
  Image later;
  for (int i = 0; i < 500; ++i) {
    later = engine.renderer().captureFrame();
    const Renderer::FrameStats& stats = engine.renderer().lastFrameStats();
    if (stats.fromNearestRaster == 0 && stats.rastersInTheMaking == 0) {
      later = engine.renderer().captureFrame();  // one landed during that frame shows in this one
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(engine.renderer().lastFrameStats().fromNearestRaster, 0) << "the right rasters came";
  EXPECT_EQ(engine.renderer().lastFrameStats().rastersInTheMaking, 0) << "and nothing more is being made";
  return later;
}

constexpr int kBlockX = 640 + 72, kBlockY = 360 - 36;  // world (1, 0.5) at 72 pixels a unit

TEST_F(NearestRasterTest, LargeArtSeenFirstIsDrawnFromAQuickRasterAndThenSharp) {
  Scene nearest = scene(true);
  Scene exact = scene(false);
  const Image first = nearest.engine->renderer().captureFrame();
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().fromNearestRaster, 1) << "the sky quick, the small block at its size";
  const Image right = exact.engine->renderer().captureFrame();
  EXPECT_FALSE(samePicture(first, right)) << "a quick raster is not the sharp one";
  EXPECT_EQ(pixel(first, kBlockX, kBlockY), pixel(right, kBlockX, kBlockY));
  EXPECT_TRUE(samePicture(sharpened(*nearest.engine), right));
}

TEST_F(NearestRasterTest, ArtWithARasterKeptFromAnEarlierStartIsSharpAtOnce) {
  const std::filesystem::path cache = content / "cache";
  {
    Scene earlier = scene(true, cache);
    sharpened(*earlier.engine);
  }
  Scene nearest = scene(true, cache);
  Scene exact = scene(false);
  const Image first = nearest.engine->renderer().captureFrame();
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().fromNearestRaster, 0);
  EXPECT_TRUE(samePicture(first, exact.engine->renderer().captureFrame()));
}

TEST_F(NearestRasterTest, ArtOutOfViewIsMadeAheadAndIsSharpWhenTheViewReachesIt) {
  Scene nearest = scene(true);
  Scene exact = scene(false);
  for (Scene* s : {&nearest, &exact}) {
    GameObject& wall = s->engine->createObject("Wall");
    wall.transform().setLocalPosition(Vec3(30.0f, 0.0f, 0.0f));
    wall.addComponent<SpriteRenderer>().sprite = "wall.svg";
  }
  nearest.engine->renderer().captureFrame();
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().culled, 1);
  // The frame after the one that brought it has the wall's raster made.
  nearest.engine->renderer().captureFrame();
  for (int i = 0; i < 500 && nearest.engine->renderer().lastFrameStats().rastersInTheMaking > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    nearest.engine->renderer().captureFrame();
  }
  for (Scene* s : {&nearest, &exact}) s->camera->transform().setLocalPosition(Vec3(30.0f, 0.0f, -10.0f));
  const Image reached = nearest.engine->renderer().captureFrame();
  const Renderer::FrameStats& stats = nearest.engine->renderer().lastFrameStats();
  EXPECT_EQ(stats.rastersWaitedFor, 0) << "made before it came into view";
  EXPECT_EQ(stats.fromNearestRaster, 0);
  const Image right = exact.engine->renderer().captureFrame();
  EXPECT_EQ(exact.engine->renderer().lastFrameStats().rastersWaitedFor, 1) << "without a window's workers: made when seen";
  EXPECT_TRUE(samePicture(reached, right));
}

TEST_F(NearestRasterTest, AZoomDrawsFromTheRasterAtHandAndThenFromTheRightOne) {
  Scene nearest = scene(true);
  Scene exact = scene(false);
  sharpened(*nearest.engine);
  nearest.camera->orthographicSize = 2.0f;
  exact.camera->orthographicSize = 2.0f;
  const Image zoomed = nearest.engine->renderer().captureFrame();
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().fromNearestRaster, 2) << "both sprites from their old rasters";
  const Image right = exact.engine->renderer().captureFrame();
  EXPECT_EQ(exact.engine->renderer().lastFrameStats().fromNearestRaster, 0);
  EXPECT_EQ(zoomed.width, right.width);
  // Scaled up, blurrier at the edges, but where each sprite is its colour: the block's centre.
  const int cx = 640 + 180, cy = 360 - 90;  // world (1, 0.5) at 180 pixels a unit
  EXPECT_EQ(pixel(zoomed, cx, cy), pixel(right, cx, cy));
  EXPECT_TRUE(samePicture(sharpened(*nearest.engine), right)) << "once they are in, the picture is the one drawn from them at once";
}

}  // namespace
}  // namespace pelloran
