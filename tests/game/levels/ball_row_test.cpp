// The balls waiting beside the slingshot, as the player sees them once a level has opened: every
// one on the screen, resting on the ground, left of the slingshot, in the order they are thrown.

#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"
#include "game/core/level_scene_source.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

constexpr float kGroundY = -4.0f;
constexpr float kBallRadius = 0.86f * 0.4f;
constexpr float kSlingshotX = -6.5f;

std::string levelWithBalls(int balls) {
  return R"({"level": 3, "target": 1, "balls": )" + std::to_string(balls) +
         R"(, "bottles": [{"kind": "bottle_green", "position": [9, -3.5]}]})";
}

void expectRowInView(int balls) {
  SCOPED_TRACE(std::to_string(balls) + " balls");
  resetGameStatics();
  HeadlessEngine e;
  prepareGame(*e);
  const SceneDocument doc = buildLevelScene(levelWithBalls(balls), "row.json");
  ASSERT_TRUE(doc.error.empty()) << doc.error;
  ASSERT_TRUE(e->loadSceneFromText("LEVEL3", doc.text, "row.json")) << e->lastSceneError();
  e.seconds(1.5f);  // the camera has opened and the first ball sits on the slingshot

  const Camera* camera = Camera::main(*e);
  const GameManager* manager = e->findObjectOfType<GameManager>();
  ASSERT_TRUE(camera && manager);
  ASSERT_EQ(manager->birds.size(), static_cast<std::size_t>(balls));
  float previousX = kSlingshotX;
  for (std::size_t i = 1; i < manager->birds.size(); ++i) {
    const GameObject* ball = manager->birds[i].get();
    ASSERT_TRUE(ball);
    const Vec3 at = ball->transform().worldPosition();
    const Vec3 viewport = camera->worldToViewportPoint(at);
    const float radiusInView = kBallRadius / (2.0f * camera->orthographicSize * camera->aspect());
    EXPECT_GE(viewport.x - radiusInView, 0.0f) << ball->name() << " is cut by the left edge";
    EXPECT_NEAR(at.y - kBallRadius, kGroundY, 0.02f) << ball->name() << " does not rest on the ground";
    EXPECT_LT(at.x, previousX - kBallRadius) << ball->name() << " is out of throwing order";
    previousX = at.x;
  }
}

TEST(BallRow, EveryWaitingBallIsSeenOnTheGroundInThrowingOrder) {
  // 3 is the commonest count and 6 the most a level has; 9, the most a level file may give,
  // closes the row up, and its ball10 sorts between ball1 and ball2, so it is thrown second.
  for (int balls : {3, 6, 9}) expectRowInView(balls);
}

}  // namespace
}  // namespace pelloran::testing
