/*
 * Drives a SimpleTouchPad by hand and checks how AdCamera orbits its target in answer. The pad
 * turns a drag into a direction and smooths it, and the camera turns by a fixed angle on physics
 * steps where the smoothed vertical value changes. step() runs one such step, and turned() and
 * facing() measure the result from the camera's transform. The last test reads the pad alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/game_app.h"
#include "game/scenery/ad_camera.h"
#include "game/scenery/simple_touch_pad.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class AdCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameComponents();
    ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
        {"name": "Target", "position": [2, 1, 0]},
        {"name": "Pad", "components": [{"type": "SimpleTouchPad", "smoothing": 0.25}]},
        {"name": "Orbit", "position": [2, 1, -10],
         "components": [{"type": "AdCamera", "touchPad": "/Pad", "target": "/Target"}]}]})",
                                          "t.json"))
        << engine->lastSceneError();
    pad = engine->find("Pad")->getComponent<SimpleTouchPad>();
    orbit = &engine->find("Orbit")->transform();
    step();
    // Taken after the first step, so turned() counts from the camera's settled starting place,
    // about (0, 0, -10) from the target.
    startOffset = offset();
  }
  /// One frame holding exactly one physics step.
  void step() { engine->runFrame(0.02f); }
  // The constant repeats the Target position in the scene text; the two must change together.
  Vec3 offset() const { return orbit->worldPosition() - Vec3(2.0f, 1.0f, 0.0f); }
  /// Degrees the camera has turned about the target since the start (0…180).
  float turned() const {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp below. The angle has no sign.
    const float c = glm::dot(glm::normalize(startOffset), glm::normalize(offset()));
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
  }
  Vec3 facing() const { return orbit->worldRotation() * Vec3(0.0f, 0.0f, -1.0f); }

  testing::HeadlessEngine engine;
  SimpleTouchPad* pad = nullptr;
  Transform* orbit = nullptr;
  Vec3 startOffset{0.0f};
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(AdCameraTest, LooksAtTheTargetWhenTheSceneStarts) { expectNear(facing(), Vec3(0.0f, 0.0f, 1.0f)); }

// Smoothing of 0.25 needs four steps from 0 to 1, giving 4 × 5 = 20 degrees. Releasing takes four
// more back to 0 and turns on in the same sense, to 40, since a change counts whatever its
// direction.
TEST_F(AdCameraTest, TurnsFiveDegreesAStepWhileTheSmoothedValueChangesEitherWay) {
  pad->OnPointerDown(0, Vec2(100.0f, 100.0f));
  pad->OnDrag(0, Vec2(100.0f, 300.0f));
  const float expected[] = {5.0f, 10.0f, 15.0f, 20.0f, 20.0f, 20.0f};  // 0.25 … 1, then steady
  for (float degrees : expected) {
    step();
    EXPECT_NEAR(turned(), degrees, 1e-2f);
  }
  pad->OnPointerUp(0, Vec2(100.0f, 300.0f));
  for (float degrees : {25.0f, 30.0f, 35.0f, 40.0f, 40.0f}) {  // 0.75 … 0, the step reaching 0 included
    step();
    EXPECT_NEAR(turned(), degrees, 1e-2f);
  }
  EXPECT_NEAR(glm::length(offset()), 10.0f, 1e-3f);
  EXPECT_NEAR(offset().y, 0.0f, 1e-5f) << "about the vertical axis";
  expectNear(facing(), -glm::normalize(offset()));
}

TEST_F(AdCameraTest, ADownwardDragTurnsTheOtherWayAndAHorizontalOneNever) {
  pad->OnPointerDown(0, Vec2(500.0f, 500.0f));
  pad->OnDrag(0, Vec2(900.0f, 500.0f));
  for (int i = 0; i < 6; ++i) step();
  EXPECT_NEAR(turned(), 0.0f, 1e-2f);
  pad->OnPointerUp(0, Vec2(900.0f, 500.0f));
  // Lets the smoothed value fall back to 0, which takes four steps, so the next drag starts from
  // rest.
  for (int i = 0; i < 6; ++i) step();

  pad->OnPointerDown(0, Vec2(500.0f, 500.0f));
  pad->OnDrag(0, Vec2(500.0f, 100.0f));
  step();
  const Vec3 afterOne = offset();
  step();
  EXPECT_NEAR(turned(), 10.0f, 1e-2f);
  // Opposite sense to an upward drag: the turn about +y from the start is negative.
  EXPECT_LT(glm::cross(startOffset, afterOne).y, 0.0f);
}

TEST_F(AdCameraTest, ThePadTracksOnePointerAndLogsItsDirection) {
  pad->OnPointerDown(3, Vec2(100.0f, 100.0f));
  pad->OnPointerDown(4, Vec2(700.0f, 700.0f));
  pad->OnDrag(4, Vec2(700.0f, 900.0f));
  EXPECT_EQ(pad->GetDirection(), Vec2(0.0f)) << "the second pointer is ignored";
  pad->OnDrag(3, Vec2(100.0f, 50.0f));
  EXPECT_EQ(engine->log().lines().back(), "(0.00, -1.00)");
  // Each GetDirection() call moves the smoothed value by up to 0.25, so reading is itself a step:
  // -0.25, then -0.5, then back to -0.25 after the release. An extra read would shift the values
  // that follow.
  EXPECT_EQ(pad->GetDirection(), Vec2(0.0f, -0.25f));
  pad->OnPointerUp(4, Vec2(0.0f));
  EXPECT_EQ(pad->GetDirection(), Vec2(0.0f, -0.5f)) << "releasing another pointer changes nothing";
  pad->OnPointerUp(3, Vec2(0.0f));
  EXPECT_EQ(pad->GetDirection(), Vec2(0.0f, -0.25f));
  pad->OnPointerDown(4, Vec2(0.0f));
  pad->OnDrag(4, Vec2(3.0f, 4.0f));
  Vec2 smoothed{0.0f};
  // The drag (3, 4) has length 5 and becomes (0.6, 0.8). Even from (0, -0.25) that is about 1.21
  // away, five steps of 0.25, so six reads reach it.
  for (int i = 0; i < 6; ++i) smoothed = pad->GetDirection();
  EXPECT_NEAR(glm::length(smoothed - Vec2(0.6f, 0.8f)), 0.0f, 1e-6f) << "a new pointer is tracked after the release";
}

}  // namespace
}  // namespace pelloran
