/*
 * Drives CameraMove with a simulated one-finger drag and reads the pan target it computes. The
 * fixture builds a scene with a slingshot and a camera, runs one frame, and then sets the game
 * state to Playing, because dragging counts only in that state with the slingshot idle. The camera
 * itself must stay where the scene put it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/scenery/camera_move.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class CameraMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
    ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
        {"name": "Sling", "components": [{"type": "SlingShot"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [3, 0.5, -10],
         "components": [{"type": "Camera"}, {"type": "CameraMove", "slingShot": "/Sling"}]}]})",
                                          "t.json"))
        << engine->lastSceneError();
    cameraObject = engine->find("Main Camera");
    move = cameraObject->getComponent<CameraMove>();
    sling = engine->find("Sling")->getComponent<SlingShot>();
    engine.frames(1);
    GameManager::gameState = GameState::Playing;
  }
  void TearDown() override { Global::resetToStartValues(); }

  /// Presses at `from`, then drags by `step` pixels a frame for `frames` frames.
  void drag(Vec2 from, Vec2 step, int frames) {
    // The press gets a frame of its own, so each later move is a drag step. The pointer is still
    // down when this returns, so callers release it before pressing again.
    engine->input().pressPointer(from);
    engine.frames(1);
    for (int i = 0; i < frames; ++i) {
      from += step;
      engine->input().movePointer(from);
      engine.frames(1);
    }
  }

  testing::HeadlessEngine engine;
  GameObject* cameraObject = nullptr;
  CameraMove* move = nullptr;
  SlingShot* sling = nullptr;
};

TEST_F(CameraMoveTest, ADragDownwardRaisesThePanTargetWithAGrowingGainAndNeverMovesTheCamera) {
  drag(Vec2(600.0f, 500.0f), Vec2(30.0f, -10.0f), 3);
  // Gains 0, 0.002, 0.004 on the three drag steps; x is held at 0.
  EXPECT_NEAR(move->panTarget().x, 0.0f, 1e-6f);
  // The target is the camera's height plus the latest step alone, not a running sum: the third
  // step gives 0.5 + 10 * 0.004 = 0.54. Adding up the steps would give 0.56.
  EXPECT_NEAR(move->panTarget().y, 0.5f + 10.0f * 0.004f, 1e-5f);
  EXPECT_EQ(cameraObject->transform().worldPosition(), Vec3(3.0f, 0.5f, -10.0f));
}

TEST_F(CameraMoveTest, TheGainStopsNearATenthAndTheTargetStaysWithinTheBand) {
  // With 0.002 more gain per step, 0.102 is reached on the 52nd step, so 60 steps run past the
  // limit. They end at y = 100, where the pointer is released.
  drag(Vec2(600.0f, 700.0f), Vec2(0.0f, -10.0f), 60);
  EXPECT_NEAR(move->panTarget().y, 0.5f + 10.0f * 0.102f, 1e-3f) << "gain stops at about 0.102";
  engine->input().releasePointer(Vec2(600.0f, 100.0f));
  engine.frames(1);
  // Steps of 200 px overshoot the band as soon as the gain passes 0.011, since 0.5 + 200 * 0.011 =
  // 2.7. The target therefore rests on the upper bound here, and on 0 when dragged the other way.
  drag(Vec2(600.0f, 100.0f), Vec2(0.0f, -200.0f), 40);
  EXPECT_FLOAT_EQ(move->panTarget().y, 2.7f);
  engine->input().releasePointer(Vec2(600.0f, 100.0f));
  engine.frames(1);
  drag(Vec2(600.0f, 100.0f), Vec2(0.0f, 200.0f), 40);
  EXPECT_FLOAT_EQ(move->panTarget().y, 0.0f);
  EXPECT_EQ(cameraObject->transform().worldPosition(), Vec3(3.0f, 0.5f, -10.0f));
}

TEST_F(CameraMoveTest, TracksNothingUnlessTheSlingshotIsIdleAndTheLevelIsPlaying) {
  const Vec3 before = move->panTarget();
  sling->slingShootState = SlingshotState::UserPulling;
  drag(Vec2(600.0f, 500.0f), Vec2(0.0f, -20.0f), 10);
  EXPECT_EQ(move->panTarget(), before);
  // The slingshot is idle again, so in the second half only the Won state can hold the target
  // still.
  sling->slingShootState = SlingshotState::Idle;
  GameManager::gameState = GameState::Won;
  engine->input().releasePointer(Vec2(600.0f, 300.0f));
  drag(Vec2(600.0f, 500.0f), Vec2(0.0f, -20.0f), 10);
  EXPECT_EQ(move->panTarget(), before);
}

}  // namespace
}  // namespace pelloran
