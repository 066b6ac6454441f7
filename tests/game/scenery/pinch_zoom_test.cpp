/*
 * Feeds two-finger touches to the zoom components Reset and ZoomInOut and checks the camera's
 * orthographic size after each frame. load() opens a scene with one of them, runs past the
 * opening, sets the state to Playing and puts two fingers down; spread() then moves both fingers
 * and runs a frame. The finger positions persist between calls, so each expected zoom follows from
 * the one before. The last test checks the LevelCamera template instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "game/scenery/camera_follow.h"
#include "game/scenery/reset.h"
#include "game/scenery/zoom_in_out.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

/// A level camera with scene zoom 5 carrying `zoomComponent`, and a slingshot.
std::string sceneWith(const char* zoomComponent) {
  // The literal stops inside the open quote of the type name. Both branches close that quote, and
  // the one for Reset also adds its slingshot reference.
  return std::string(R"({"objects": [
      {"name": "Sling", "components": [{"type": "SlingShot"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": ")") +
         zoomComponent + (std::string(zoomComponent) == "Reset" ? R"(", "slingShot": "/Sling")" : "\"") +
         "}]}]}";
}

class PinchZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetToStartValues();
    registerGameComponents();
  }
  void TearDown() override { Global::resetToStartValues(); }

  void load(const char* zoomComponent) {
    ASSERT_TRUE(engine->loadSceneFromText("T", sceneWith(zoomComponent), "t.json")) << engine->lastSceneError();
    camera = engine->find("Main Camera")->getComponent<Camera>();
    sling = engine->find("Sling")->getComponent<SlingShot>();
    engine->runFrame(0.02f);
    engine->runFrame(0.02f);  // past the opening widening
    // Set after the opening frames and before any pinch, since Reset zooms only in this state.
    GameManager::gameState = GameState::Playing;
    // Two fingers 800 px apart.
    engine->input().beginTouch(0, first);
    engine->input().beginTouch(1, second);
    // The fingers are seen once without moving, so the next spread is measured from 800 px.
    step();
  }
  /// One frame holding exactly one physics step.
  void step() { engine->runFrame(0.02f); }
  /// Each finger moves `pixels` away from the other (negative: toward it) in one frame.
  void spread(float pixels, float frameSeconds = 0.02f) {
    // Both fingers move, so the distance changes by twice `pixels`: spread(20) takes them from 240
    // and 1040 to 220 and 1060, which is 840 px apart.
    first.x -= pixels;
    second.x += pixels;
    engine->input().moveTouch(0, first);
    engine->input().moveTouch(1, second);
    engine->runFrame(frameSeconds);
  }
  float zoom() const { return camera->orthographicSize; }

  testing::HeadlessEngine engine;
  Camera* camera = nullptr;
  SlingShot* sling = nullptr;
  Vec2 first{240.0f, 360.0f};
  Vec2 second{1040.0f, 360.0f};
};

TEST_F(PinchZoomTest, ResetOpensWiderThanTheSceneAndLogsTheBallState) {
  // Loaded directly, because load() would already run past the opening that is measured here.
  ASSERT_TRUE(engine->loadSceneFromText("T", sceneWith("Reset"), "t.json"));
  Camera* cam = engine->find("Main Camera")->getComponent<Camera>();
  engine->runFrame(0.005f);  // start
  const auto& lines = engine->log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "BeforeThrownBirdState"), lines.end());
  // Together with the next frame this brackets the widening: not yet at 0.009 s, done at 0.011 s.
  engine->runFrame(0.009f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.0f) << "0.009 s after start";
  engine->runFrame(0.002f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.8f) << "0.011 s after start";
  engine.frames(10);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.8f) << "once only";
  // The scene's own zoom is kept apart from the widened one, as it is the lower limit for
  // pinching.
  EXPECT_FLOAT_EQ(engine->find("Main Camera")->getComponent<Reset>()->defaultSize, 5.0f);
}

TEST_F(PinchZoomTest, ResetPinchesBetweenTheSceneZoomAndTen) {
  load("Reset");
  ASSERT_FLOAT_EQ(zoom(), 5.8f);
  spread(20.0f);  // 800 → 840 px apart, relative movement 40 px
  // Each pixel of relative movement is worth 0.01, so 40 px take 0.4 off 5.8.
  EXPECT_NEAR(zoom(), 5.4f, 1e-5f);
  step();
  EXPECT_NEAR(zoom(), 5.4f, 1e-5f) << "fingers still: nothing";
  spread(20.0f);
  spread(20.0f);
  // The two spreads would lead to 5.0 and then 4.6; the second is held at 5.0.
  EXPECT_FLOAT_EQ(zoom(), 5.0f) << "never below the scene's zoom";
  spread(-20.0f);
  // Counted from the held 5.0 and not from 4.6, so the way back starts at once.
  EXPECT_NEAR(zoom(), 5.4f, 1e-5f);
  spread(-100.0f);  // relative movement 200 px
  spread(-100.0f);
  // Two pinches of 200 px add 2.0 each: 5.4, 7.4, 9.4.
  EXPECT_NEAR(zoom(), 9.4f, 1e-5f);
  spread(-50.0f);
  // Another 100 px would make 10.4, so the upper limit takes hold.
  EXPECT_FLOAT_EQ(zoom(), Reset::kMaxZoom);
}

TEST_F(PinchZoomTest, AFrameWithTwoPhysicsStepsAppliesItsMovementTwice) {
  load("Reset");
  // 0.04 s holds two physics steps of 0.02 s. The 20 px of relative movement are worth 0.2 and
  // count once in each step.
  spread(10.0f, 0.04f);
  EXPECT_NEAR(zoom(), 5.8f - 2.0f * 0.2f, 1e-5f);
}

TEST_F(PinchZoomTest, ResetIgnoresPinchesUnlessIdleAndPlayingWithTwoFingers) {
  load("Reset");
  sling->slingShootState = SlingshotState::UserPulling;
  spread(20.0f);
  sling->slingShootState = SlingshotState::BirdFlying;
  spread(20.0f);
  // Idle again, so in the loop only the game state can block the pinch.
  sling->slingShootState = SlingshotState::Idle;
  for (GameState state : {GameState::Start, GameState::BirdMovingToSlingshot, GameState::Won, GameState::Lost}) {
    GameManager::gameState = state;
    spread(20.0f);
  }
  EXPECT_FLOAT_EQ(zoom(), 5.8f);
  GameManager::gameState = GameState::Playing;
  engine->input().beginTouch(2, Vec2(100.0f, 100.0f));
  spread(20.0f);
  EXPECT_FLOAT_EQ(zoom(), 5.8f) << "three fingers";
  engine->input().endTouch(2, Vec2(100.0f, 100.0f));
  // Frames with the two remaining fingers at rest pass before the next pinch is expected to count.
  step();
  step();
  spread(20.0f);
  EXPECT_NEAR(zoom(), 5.4f, 1e-5f) << "two again";
}

TEST_F(PinchZoomTest, ZoomInOutHasNoOpeningAGateOfItsOwnAndALimitOfTenAndAHalf) {
  load("ZoomInOut");
  ASSERT_FLOAT_EQ(zoom(), 5.0f);
  // Both settings would stop Reset from zooming, so the change below shows that this component
  // looks at neither.
  sling->slingShootState = SlingshotState::UserPulling;
  GameManager::gameState = GameState::Won;
  spread(-20.0f);
  EXPECT_NEAR(zoom(), 5.4f, 1e-5f) << "zooms whatever the slingshot and the level do";
  spread(20.0f);
  spread(20.0f);
  EXPECT_FLOAT_EQ(zoom(), 5.0f);
  spread(-150.0f);
  spread(-100.0f);
  // 300 px add 3.0 and 200 px add 2.0, taking 5.0 to 8.0 and then 10.0. The next 200 px would give
  // 12.0 and are cut off at the limit.
  EXPECT_NEAR(zoom(), 10.0f, 1e-5f) << "past the level camera's limit";
  spread(-100.0f);
  EXPECT_FLOAT_EQ(zoom(), ZoomInOut::kMaxZoom);
}

TEST_F(PinchZoomTest, TheLevelCameraTemplateOpensWiderAtXOne) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [{"template": "LevelCamera", "position": [4, 0.5, -10]},
      {"name": "Sling", "components": [{"type": "SlingShot"}]}]})",
                                        "t.json"))
      << engine->lastSceneError();
  engine.frames(2);
  Camera* main = Camera::main(*engine);
  ASSERT_NE(main, nullptr);
  // 5.5 is the template's zoom and 0.8 the opening widening, the same amount as in the scenes
  // above.
  EXPECT_NEAR(main->orthographicSize, 5.5f + 0.8f, 1e-5f);
  EXPECT_EQ(main->transform().worldPosition(), Vec3(1.0f, 0.5f, -10.0f));
  // The camera now stands at x = 1, while CameraFollow still remembers the x = 4 that the scene
  // gave it.
  EXPECT_EQ(main->gameObject().getComponent<CameraFollow>()->startingPosition, Vec3(4.0f, 0.5f, -10.0f));
  EXPECT_EQ(main->gameObject().getComponent<Reset>()->slingShot.get(),
            engine->find("Sling")->getComponent<SlingShot>())
      << "found without a scene reference";
}

}  // namespace
}  // namespace pelloran
