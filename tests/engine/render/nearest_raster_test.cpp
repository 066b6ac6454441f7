// A zoom that needs rasters of new sizes does not wait for them: the sprite is drawn from the one
// it has, scaled, until the right one, made on a worker, is ready; from then on the picture is
// the one drawn from the right rasters at once.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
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
    content = test::scratchContentDir("nearest_raster");
    test::writeFlatSvg(content, "sky.svg", "#3060c0", 1400, 800);
    test::writeFlatSvg(content, "block.svg", "#e02020", 100, 100);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(content, ignored);
  }

  struct Scene {
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
  };

  Scene scene(bool drawNearest) {
    EngineConfig c;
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

  std::filesystem::path content;
};

bool samePicture(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height && a.rgba == b.rgba; }

TEST_F(NearestRasterTest, AZoomDrawsFromTheRasterAtHandAndThenFromTheRightOne) {
  Scene nearest = scene(true);
  Scene exact = scene(false);
  nearest.engine->renderer().captureFrame();
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().fromNearestRaster, 0) << "first sight: made before drawn";
  nearest.camera->orthographicSize = 2.0f;
  exact.camera->orthographicSize = 2.0f;
  const Image zoomed = nearest.engine->renderer().captureFrame();
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().fromNearestRaster, 2) << "both sprites from their old rasters";
  const Image right = exact.engine->renderer().captureFrame();
  EXPECT_EQ(exact.engine->renderer().lastFrameStats().fromNearestRaster, 0);
  EXPECT_EQ(zoomed.width, right.width);
  // Scaled up, blurrier at the edges, but where each sprite is its colour: the block's centre.
  const auto pixel = [](const Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 3>{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
  };
  const int cx = 640 + 180, cy = 360 - 90;  // world (1, 0.5) at 180 pixels a unit
  EXPECT_EQ(pixel(zoomed, cx, cy), pixel(right, cx, cy));

  Image later;
  for (int i = 0; i < 500; ++i) {
    later = nearest.engine->renderer().captureFrame();
    if (nearest.engine->renderer().lastFrameStats().fromNearestRaster == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(nearest.engine->renderer().lastFrameStats().fromNearestRaster, 0) << "the right rasters came";
  EXPECT_TRUE(samePicture(later, right)) << "once they are in, the picture is the one drawn from them at once";
}

}  // namespace
}  // namespace pelloran
