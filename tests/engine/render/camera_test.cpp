/*
 * Checks that a camera's conversions between world, screen and viewport agree with known points
 * and undo one another. Each case supplies a camera position and size, and the test builds a fresh
 * headless engine around it. Corners and centre are checked first against hand-computed values,
 * because round trips alone would also pass if both directions shared the same error.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

struct CameraCase {
  Vec3 position;
  float orthographicSize;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, RoundTripAndMapCornersOfTheView) {
  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  auto engine = test::headlessEngine(content);
  const CameraCase c = GetParam();
  Camera& camera = test::addMainCamera(*engine, c.position, c.orthographicSize);
  // Half the view's width in world units: size 5 gives 5 * 1280 / 720 = 8.89. The orthographic
  // size itself is half the height.
  const float halfW = c.orthographicSize * 1280.0f / 720.0f;

  // The view's corners land on the screen's corners and the centre on the camera.
  const Vec3 bottomLeft = camera.screenToWorldPoint(Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(bottomLeft.x, c.position.x - halfW, 1e-4f);
  EXPECT_NEAR(bottomLeft.y, c.position.y - c.orthographicSize, 1e-4f);
  // World z is 0 while the camera sits at z -10; only x and y decide the pixel.
  const Vec3 centre = camera.worldToScreenPoint(Vec3(c.position.x, c.position.y, 0.0f));
  EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
  const Vec3 topRightViewport = camera.worldToViewportPoint(Vec3(c.position.x + halfW, c.position.y + c.orthographicSize, 0.0f));
  EXPECT_NEAR(topRightViewport.x, 1.0f, 1e-5f);
  EXPECT_NEAR(topRightViewport.y, 1.0f, 1e-5f);

  // The third point is off centre and fractional, so a swapped axis or a rounding to whole pixels
  // would show.
  for (const Vec3 screen : {Vec3(0.0f, 0.0f, 0.0f), Vec3(1280.0f, 720.0f, 0.0f), Vec3(313.5f, 97.25f, 0.0f)}) {
    const Vec3 world = camera.screenToWorldPoint(screen);
    const Vec3 back = camera.worldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-3f);
    EXPECT_NEAR(back.y, screen.y, 1e-3f);
    const Vec3 viewport = camera.screenToViewportPoint(screen);
    const Vec3 viaViewport = camera.viewportToWorldPoint(viewport);
    EXPECT_NEAR(viaViewport.x, world.x, 1e-4f);
    EXPECT_NEAR(viaViewport.y, world.y, 1e-4f);
    const Vec3 screenAgain = camera.viewportToScreenPoint(camera.worldToViewportPoint(world));
    EXPECT_NEAR(screenAgain.x, screen.x, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraConversions,
                         ::testing::Values(CameraCase{Vec3(0.0f, 0.0f, -10.0f), 5.0f},
                                           CameraCase{Vec3(7.5f, -2.0f, -10.0f), 5.0f},
                                           CameraCase{Vec3(-3.0f, 4.0f, -10.0f), 8.25f}));

}  // namespace
}  // namespace pelloran
