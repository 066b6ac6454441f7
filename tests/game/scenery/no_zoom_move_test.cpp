/*
 * Checks that an object placed in a corner of the screen keeps that place when the camera zooms,
 * yet stays put in the world when the camera merely moves. The fixture puts the badge in the
 * top-left corner, and the tests change the zoom or the camera position and read the badge in
 * viewport or world coordinates.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class NoZoomMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameComponents();
    ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [2, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Badge", "components": [{"type": "NoZoomMove"}]}]})",
                                          "t.json"))
        << engine->lastSceneError();
    cameraObject = engine->find("Main Camera");
    camera = cameraObject->getComponent<Camera>();
    badge = engine->find("Badge");
    // The screen's top-left corner, in the play plane.
    badge->transform().setWorldPosition(camera->viewportToWorldPoint(Vec3(0.0f, 1.0f, 10.0f)));
    // The badge must be in its corner before this first frame, from which its screen place is
    // kept. The viewport depth of 10 reaches from the camera at z = -10 to the plane z = 0.
    engine.frames(1);
  }
  Vec3 badgeOnScreen() const { return camera->worldToViewportPoint(badge->transform().worldPosition()); }
  Vec3 badgeInWorld() const { return badge->transform().worldPosition(); }

  testing::HeadlessEngine engine;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  GameObject* badge = nullptr;
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(NoZoomMoveTest, StaysInTheTopLeftCornerWhenTheZoomChanges) {
  const Vec3 corner(0.0f, 1.0f, 10.0f);
  // The zoom goes out, in and out again on the same badge, so an error in one change would carry
  // into the next. With the camera at y = 0, the corner's height equals the zoom: 7.5, 3, then 10.
  for (float zoom : {7.5f, 3.0f, 10.0f}) {
    camera->orthographicSize = zoom;
    engine.frames(1);
    expectNear(badgeOnScreen(), corner);
  }
  expectNear(badgeInWorld(), camera->viewportToWorldPoint(corner));
}

TEST_F(NoZoomMoveTest, OnlyAZoomChangeMovesIt) {
  const Vec3 before = badgeInWorld();
  engine.frames(3);
  EXPECT_EQ(badgeInWorld(), before) << "no change, nothing moves";
  cameraObject->transform().setWorldPosition(Vec3(8.0f, 0.0f, -10.0f));
  engine.frames(3);
  EXPECT_EQ(badgeInWorld(), before) << "a camera that only moves leaves the object behind";
  // The zoom brings the badge to the corner of the camera's new view, so the place it returns to
  // is the one kept from the start, not where the camera move had left it on screen.
  camera->orthographicSize = 6.0f;
  engine.frames(1);
  expectNear(badgeOnScreen(), Vec3(0.0f, 1.0f, 10.0f));
}

}  // namespace
}  // namespace pelloran
