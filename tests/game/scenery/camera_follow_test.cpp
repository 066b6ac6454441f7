/*
 * Checks how CameraFollow places the camera in a scene with one camera and one ball. The component
 * remembers the scene position and opens at x = 1; once startFollowing() sets the ball and the
 * flag, it copies the ball's x within limits each frame. The later tests end the following, by
 * destroying the ball or by a tween back to the start.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "game/game_app.h"
#include "game/scenery/camera_follow.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameComponents();
    ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [5, 1.5, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.5}, {"type": "CameraFollow"}]},
        {"name": "ball", "position": [-6, -2]}]})",
                                          "t.json"))
        << engine->lastSceneError();
    camera = engine->find("Main Camera");
    ball = engine->find("ball");
    // Stops here if either object is missing, before camera is dereferenced below.
    ASSERT_TRUE(camera && ball);
    follow = camera->getComponent<CameraFollow>();
  }
  Vec3 cameraPosition() const { return camera->transform().worldPosition(); }
  void startFollowing() {
    follow->birdToFollow = ball;
    follow->isFollowing = true;
  }

  testing::HeadlessEngine engine;
  GameObject* camera = nullptr;
  GameObject* ball = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, OpensAtXOneAndKeepsTheScenePositionAsItsStart) {
  // Read with no frame run since the load: the component has already stored x = 5 and moved the
  // camera to x = 1.
  EXPECT_EQ(follow->startingPosition, Vec3(5.0f, 1.5f, -10.0f));
  EXPECT_EQ(cameraPosition(), Vec3(1.0f, 1.5f, -10.0f));
  engine.frames(5);
  EXPECT_EQ(cameraPosition(), Vec3(1.0f, 1.5f, -10.0f)) << "not following: stays put";
}

TEST_F(CameraFollowTest, FollowsTheBallsXWithinZeroToTwelveAndNeverItsHeight) {
  startFollowing();
  // Each pair is a ball position and the camera x expected one frame later. -3 is held at 0 and 20
  // at 12, while the ball's y and z vary without effect. The last case goes from 12 to 0 in a
  // single frame, so the follow is not eased.
  const std::pair<Vec3, float> cases[] = {
      {{-3.0f, 4.0f, 0.0f}, 0.0f}, {{4.25f, -1.0f, 0.0f}, 4.25f}, {{12.0f, 9.0f, 0.0f}, 12.0f},
      {{20.0f, 0.0f, 3.0f}, 12.0f}, {{0.0f, 2.0f, 0.0f}, 0.0f},
  };
  for (auto [ballAt, cameraX] : cases) {
    ball->transform().setWorldPosition(ballAt);
    engine.frames(1);
    EXPECT_EQ(cameraPosition(), Vec3(cameraX, 1.5f, -10.0f)) << "ball at x " << ballAt.x;
  }
}

TEST_F(CameraFollowTest, ADestroyedBallEndsFollowingWhereTheCameraIs) {
  startFollowing();
  ball->transform().setWorldPosition(Vec3(7.0f, 3.0f, 0.0f));
  engine.frames(1);
  engine->destroy(*ball);
  engine.frames(2);
  // The component clears the flag itself once the ball is gone, and the camera keeps its last x of
  // 7.
  EXPECT_FALSE(follow->isFollowing);
  EXPECT_EQ(cameraPosition(), Vec3(7.0f, 1.5f, -10.0f));
}

TEST_F(CameraFollowTest, TheReturnGlideWinsOverFollowingAndEndsAtTheScenePosition) {
  // The level controller's return: a tween to the start, following cleared when it completes.
  startFollowing();
  ball->transform().setWorldPosition(Vec3(9.0f, 0.0f, 0.0f));
  engine.frames(1);
  ASSERT_FLOAT_EQ(cameraPosition().x, 9.0f);
  const Vec3 start = follow->startingPosition;
  // Ten units a second, measured without z: from (9, 1.5) to (5, 1.5) is 4 units, so 0.4 s.
  const float duration = glm::length(Vec2(start) - Vec2(cameraPosition())) / 10.0f;
  bool returned = false;
  // Following stays on during the glide with the ball still at x = 9, so the tween's position has
  // to win in each frame. If the flag were not cleared on completion, following would take the
  // camera back to 9. The lambda's reference to `returned` stays valid because the tween finishes
  // within this test.
  engine->tweens().move(*camera, start, duration).onComplete([&](Tween&) {
    follow->isFollowing = false;
    returned = true;
  });
  engine.seconds(duration + 0.05f);
  EXPECT_TRUE(returned);
  EXPECT_FALSE(follow->isFollowing);
  EXPECT_EQ(cameraPosition(), Vec3(5.0f, 1.5f, -10.0f));
  // More frames after the tween has ended, to show that nothing moves the camera off the start
  // again.
  engine.frames(3);
  EXPECT_EQ(cameraPosition(), Vec3(5.0f, 1.5f, -10.0f));
}

}  // namespace
}  // namespace pelloran
