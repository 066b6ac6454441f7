#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "tests/game/actors/level_fixture.h"

namespace pelloran::testing {
namespace {

class SlingShotTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    load();
    untilReady();
  }
  GameObject& loaded() { return *sling().birdToThrow.get(); }
  float pull() { return glm::distance(loaded().transform().position2D(), kMiddle); }
  float speed() { return glm::length(loaded().getComponent<Rigidbody2D>()->velocity()); }
};

TEST_F(SlingShotTest, CreationSetsBandStartsAndMiddle) {
  EXPECT_EQ(sling().bandMiddle(), Vec3(kMiddle, 0.0f));
  EXPECT_EQ(Vec2(sling().slingShootLineRenderer1->positions[0]), Vec2(-6.25f, -1.0f));
  EXPECT_EQ(Vec2(sling().slingShootLineRenderer2->positions[0]), Vec2(-5.75f, -1.0f));
  EXPECT_EQ(sling().trajectoryLineRenderer->sortingLayer, "Foreground");
  EXPECT_EQ(loaded().transform().position2D(), kRest);
}

// Slack bands hold the resting ball, and every band starts on its fork tip wherever the lean has
// carried the tip; the thrown ball leaves the bands behind.
TEST_F(SlingShotTest, BandsHoldTheRestingBallAndStayTiedToTheLeaningForkTips) {
  engine.frames(1);
  for (LineRenderer* line : {sling().slingShootLineRenderer1.get(), sling().slingShootLineRenderer2.get(),
                             sling().slingBeltRenderer.get()})
    EXPECT_TRUE(line->enabled());
  pullTo(kMiddle + Vec2(-1.4f, -0.4f));
  engine.frames(1);  // the lean follows the ball a frame later
  ASSERT_GT(std::abs(sling().transform().angleZDegrees()), 10.0f);
  const GameObject& leftTip = *sling().leftSlingShootOrigin;
  const GameObject& rightTip = *sling().rightSlingShootOrigin;
  EXPECT_GT(glm::distance(leftTip.transform().position2D(), Vec2(-6.25f, -1.0f)), 0.1f) << "the tip has moved";
  EXPECT_LT(glm::distance(Vec2(sling().slingShootLineRenderer1->positions[0]), leftTip.transform().position2D()), 1e-5f);
  EXPECT_LT(glm::distance(Vec2(sling().slingShootLineRenderer2->positions[0]), rightTip.transform().position2D()), 1e-5f);
  release(kMiddle + Vec2(-1.4f, -0.4f));
  EXPECT_FALSE(sling().slingShootLineRenderer1->enabled());
}

TEST_F(SlingShotTest, ReleaseAtOneOrNearerIsNoThrowAndTheBallCanBeGrabbedAgain) {
  // 1.0 to the left of the middle: exactly on the limit.
  pullTo(kMiddle + Vec2(-1.0f, 0.0f));
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  ASSERT_FLOAT_EQ(pull(), 1.0f);
  release(kMiddle + Vec2(-1.0f, 0.0f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  EXPECT_EQ(Global::birdCount, 0);
  EXPECT_EQ(loaded().transform().position2D(), kRest);
  EXPECT_FLOAT_EQ(loaded().getComponent<CircleCollider2D>()->radius(), 4.5f);
  EXPECT_EQ(loaded().getComponent<Bird>()->birdState(), BirdState::BeforeThrown);

  pullTo(kMiddle + Vec2(-1.01f, 0.0f));
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  EXPECT_FLOAT_EQ(loaded().getComponent<CircleCollider2D>()->radius(), 0.0f);
  release(kMiddle + Vec2(-1.01f, 0.0f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_EQ(Global::birdCount, 1);
  EXPECT_NEAR(speed() / kThrowSpeed, 1.0201f, 2e-3f);
  EXPECT_EQ(loaded().getComponent<Bird>()->birdState(), BirdState::Thrown);
  EXPECT_FLOAT_EQ(loaded().getComponent<CircleCollider2D>()->radius(), 0.86f);
  EXPECT_EQ(loaded().getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_FALSE(sling().trajectoryLineRenderer->enabled());
  EXPECT_FALSE(sling().slingShootLineRenderer1->enabled());
}

TEST_F(SlingShotTest, PullStaysInsideTheCircleAndLaunchSpeedIsCapped) {
  struct Case {
    Vec2 pointer;
    float expectedPull;
  };
  const Case cases[] = {{{-20.0f, -1.0f}, 1.5f}, {{-8.0f, 3.0f}, 1.5f}, {{-6.9f, -1.0f}, 0.9f},
                        {{-7.4f, -2.4f}, 1.5f}};
  engine->input().pressPointer(screenOf(kRest));
  engine.frames(1);
  for (const Case& c : cases) {
    engine->input().movePointer(screenOf(c.pointer));
    engine.frames(1);
    EXPECT_NEAR(pull(), c.expectedPull, 1e-3f) << c.pointer.x << "," << c.pointer.y;
    // The ball lies on the line from the middle toward the pointer.
    const Vec2 dir = glm::normalize(c.pointer - kMiddle);
    EXPECT_NEAR(glm::length(loaded().transform().position2D() - (kMiddle + dir * pull())), 0.0f, 1e-3f);
  }
  release(Vec2(-20.0f, -1.0f));
  EXPECT_NEAR(speed() / kThrowSpeed, 2.25f, 2e-3f);
}

TEST_F(SlingShotTest, ForkRuleSendsTheBallBackToRestForThatFrame) {
  struct Case {
    Vec2 pointer;
    bool atRest;
  };
  // Anchors at x -6.25 and -5.75, y -1.0: the fork zone is x in (-6.25, -5.55), y < -1.7.
  const Case cases[] = {{{-6.0f, -2.0f}, true},  {{-5.56f, -2.0f}, true},  {{-5.54f, -2.0f}, false},
                        {{-6.26f, -2.0f}, false}, {{-6.0f, -1.69f}, false}};
  engine->input().pressPointer(screenOf(kRest));
  engine.frames(1);
  for (const Case& c : cases) {
    // The anchors lean with the fork: stand it upright (ball back at the press x) first.
    engine->input().movePointer(screenOf(kRest));
    engine.frames(2);
    ASSERT_NEAR(engine->find("Slingshot")->transform().angleZDegrees(), 0.0f, 1e-4f);
    engine->input().movePointer(screenOf(c.pointer));
    engine.frames(1);
    EXPECT_EQ(loaded().transform().position2D() == kRest, c.atRest) << c.pointer.x << "," << c.pointer.y;
    EXPECT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  }
  // Released below the fork: the rest position is only 0.5 from the middle, so no throw.
  engine->input().movePointer(screenOf({-6.0f, -2.5f}));
  engine.frames(1);
  release({-6.0f, -2.5f});
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  EXPECT_EQ(Global::birdCount, 0);
}

TEST_F(SlingShotTest, TrajectoryLineFollowsTheLaunchVelocityUnderGravity) {
  pullTo(kMiddle + Vec2(-1.2f, -0.5f));
  const LineRenderer& line = *sling().trajectoryLineRenderer;
  ASSERT_TRUE(line.enabled());
  const Vec2 b = loaded().transform().position2D();
  const Vec2 v = (kMiddle - b) * kThrowSpeed * glm::distance(kMiddle, b);
  EXPECT_NEAR(glm::length(sling().predictedVelocity() - v), 0.0f, 1e-3f);
  const float t = 0.02f * 24.0f * 0.7f;
  const Vec2 last = b + v * t + 0.5f * Vec2(0.0f, -9.81f) * t * t;
  // The drawn path starts ahead of the ball, outside its sprite, and ends on the 25th point.
  ASSERT_GT(line.positionCount(), 2);
  ASSERT_LT(line.positionCount(), 25);
  const float ballRadius = 0.86f * 0.4f;
  EXPECT_GT(glm::distance(Vec2(line.positions[0]), b), ballRadius);
  EXPECT_LT(glm::distance(Vec2(line.positions[0]), b), ballRadius + 0.3f);
  EXPECT_GT(glm::dot(Vec2(line.positions[0]) - b, v), 0.0f) << "ahead, along the throw";
  EXPECT_NEAR(glm::length(Vec2(line.positions.back()) - last), 0.0f, 1e-3f);
}

TEST_F(SlingShotTest, LeanFollowsSidewaysPullAndWobbleEndsAfterTheThrow) {
  pullTo(kMiddle + Vec2(-1.2f, 0.0f));
  EXPECT_NEAR(engine->find("Slingshot")->transform().angleZDegrees(), 0.0f, 1e-4f);
  // The lean follows one frame behind the ball. Ball 1.7 left of where the press found it:
  // 25.5 degrees counter-clockwise.
  engine.frames(1);
  EXPECT_NEAR(engine->find("Slingshot")->transform().angleZDegrees(), 25.5f, 1e-3f);
  release(kMiddle + Vec2(-1.2f, 0.0f));
  Animator& wobble = *sling().animator;
  EXPECT_TRUE(wobble.enabled());
  EXPECT_EQ(wobble.getInteger("Action"), 1);
  engine.seconds(0.55f);
  EXPECT_EQ(wobble.getInteger("Action"), 0);
  EXPECT_TRUE(wobble.enabled());
  engine.seconds(1.0f);
  EXPECT_FALSE(wobble.enabled());
}

class SlingShotDotsTest : public LevelTest {};

TEST_F(SlingShotDotsTest, DotsAreMadeOncePerPullShrinkingAndRemovedAtTheThrow) {
  load(7, {"ball1", "ball2", "ball3"}, true);
  untilReady();
  pullTo(kMiddle + Vec2(-1.3f, 0.0f));
  const std::vector<Ref<GameObject>> first = sling().dots();
  ASSERT_EQ(first.size(), 25u);
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_NEAR(first[i]->transform().localScale().x, 0.3f - 0.01f * static_cast<float>(i), 1e-6f);
  EXPECT_FALSE(first[0]->activeSelf());
  EXPECT_TRUE(first[1]->activeSelf());
  engine->input().movePointer(screenOf(kMiddle + Vec2(-1.4f, 0.2f)));
  engine.frames(1);
  EXPECT_TRUE(sling().dots() == first);
  release(kMiddle + Vec2(-1.4f, 0.2f));
  engine.frames(1);
  for (const Ref<GameObject>& dot : first) EXPECT_FALSE(dot);
}

}  // namespace
}  // namespace pelloran::testing

namespace pelloran::testing {
namespace {

class SlingShotTemplateTest : public LevelTest {};

TEST_F(SlingShotTemplateTest, TemplatesMakeAPlayableSlingshotAndBall) {
  ASSERT_TRUE(engine->loadSceneFromText("LEVEL7", R"J({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}, {"type": "CameraFollow"}]},
    {"template": "Slingshot", "name": "Slingshot", "position": [-6, -2]},
    {"template": "Ball", "name": "ball1", "position": [-8, -3.6]},
    {"template": "Ball", "name": "ball2", "position": [-9, -3.6]},
    {"name": "Bottle", "tag": "Pig", "position": [10, -3]},
    {"name": "Level", "components": [{"type": "GameManager", "cameraFollow": "/Main Camera",
       "slingShot": "/Slingshot", "target": 1, "currentLevel": 7, "gameOverPanel": "/Bottle",
       "blackBg": "/Bottle"}]}]})J",
                                        "templates.json"))
      << engine->lastSceneError();
  untilReady();
  const Vec2 middle(-6.0f, -1.2f);
  EXPECT_NEAR(glm::distance(Vec2(sling().bandMiddle()), middle), 0.0f, 1e-5f);
  GameObject& loaded = *sling().birdToThrow;
  EXPECT_EQ(loaded.name(), "ball1");
  // The ball rests between the fork tips, near enough to the middle that letting go there throws nothing.
  EXPECT_LT(glm::distance(loaded.transform().position2D(), middle), 0.5f);
  engine->input().pressPointer(screenOf(middle));
  engine.frames(1);
  engine->input().movePointer(screenOf(middle + Vec2(-1.5f, -0.3f)));
  engine.frames(2);
  EXPECT_TRUE(sling().slingShootLineRenderer1->enabled());
  EXPECT_TRUE(sling().trajectoryLineRenderer->enabled());
  release(middle + Vec2(-1.5f, -0.3f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_GT(glm::length(loaded.getComponent<Rigidbody2D>()->velocity()), 10.0f);
  EXPECT_EQ(sling().animator->getInteger("Action"), 1);
}

// The arrow keys and a gamepad's stick pull the ball through the same pull as the pointer: the
// same circle, trajectory and throw.
class SlingShotKeysTest : public SlingShotTest {
 protected:
  Vec2 ballOffset() { return loaded().transform().position2D() - kMiddle; }
  void holdKey(EngineKey key, float seconds) {
    engine->input().pressKey(key);
    engine.seconds(seconds);
    engine->input().releaseKey(key);
    engine.frames(1);
  }
  void tapConfirm() {
    engine->input().pressKey(EngineKey::Confirm);
    engine.frames(1);
    engine->input().releaseKey(EngineKey::Confirm);
  }
  void putStick(Vec2 at) {
    engine->input().inject({InputEvent::Kind::PadStick, Vec2(0.0f), 0, at.x});
    engine->input().inject({InputEvent::Kind::PadStick, Vec2(0.0f), 1, at.y});
    engine.frames(2);
  }
  std::vector<Vec3> trajectory() { return sling().trajectoryLineRenderer->positions; }
};

TEST_F(SlingShotKeysTest, ArrowsPullInsideTheCircleAndConfirmThrowsAtFullSpeed) {
  holdKey(EngineKey::Left, 0.1f);
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  EXPECT_FLOAT_EQ(loaded().getComponent<CircleCollider2D>()->radius(), 0.0f);
  EXPECT_LT(ballOffset().x, 0.5f) << "the pull starts at rest, 0.5 right of the middle, and moves left";
  EXPECT_GT(ballOffset().x, 0.2f);
  // Held far longer than the circle is wide: the ball stops on its edge, straight left.
  holdKey(EngineKey::Left, 3.0f);
  EXPECT_NEAR(ballOffset().x, -1.5f, 1e-4f);
  EXPECT_NEAR(ballOffset().y, 0.0f, 1e-4f);
  EXPECT_TRUE(sling().trajectoryLineRenderer->enabled());
  const Vec2 predicted = sling().predictedVelocity();
  tapConfirm();
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_EQ(Global::birdCount, 1);
  EXPECT_NEAR(speed() / kThrowSpeed, 2.25f, 2e-3f);
  EXPECT_EQ(loaded().getComponent<Rigidbody2D>()->velocity(), predicted) << "the throw is the drawn flight";
}

TEST_F(SlingShotKeysTest, ConfirmNearTheMiddleCancelsAndTheBallCanBeTakenAgain) {
  holdKey(EngineKey::Left, 0.25f);  // from 0.5 right of the middle to about 0.1 right of it
  ASSERT_LT(glm::length(ballOffset()), 1.0f);
  tapConfirm();
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  EXPECT_EQ(Global::birdCount, 0);
  EXPECT_EQ(loaded().transform().position2D(), kRest);
  EXPECT_FLOAT_EQ(loaded().getComponent<CircleCollider2D>()->radius(), 4.5f);
  // The pointer takes it as before: the key pull left nothing behind.
  pullTo(kMiddle + Vec2(-1.2f, 0.0f));
  EXPECT_NEAR(ballOffset().x, -1.2f, 1e-3f);
  release(kMiddle + Vec2(-1.2f, 0.0f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
}

// The stick puts the ball where the pointer would: the same place, flight and throw, bit for bit.
TEST_F(SlingShotKeysTest, AStickPullIsThePointerPullToTheSamePlace) {
  const Vec2 target = kMiddle + Vec2(-1.2f, -0.9f);
  pullTo(target);
  const Vec2 pointerBall = loaded().transform().position2D();
  const Vec2 pointerVelocity = sling().predictedVelocity();
  const std::vector<Vec3> pointerFlight = trajectory();
  engine->input().movePointer(screenOf(kRest));
  engine.frames(1);
  release(kRest);  // let go at rest: cancelled
  ASSERT_EQ(sling().slingShootState, SlingshotState::Idle);

  putStick((pointerBall - kMiddle) / 1.5f);
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  EXPECT_NEAR(glm::distance(loaded().transform().position2D(), pointerBall), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(sling().predictedVelocity(), pointerVelocity), 0.0f, 1e-4f);
  const std::vector<Vec3> stickFlight = trajectory();
  ASSERT_EQ(stickFlight.size(), pointerFlight.size());
  for (std::size_t i = 0; i < stickFlight.size(); ++i)
    EXPECT_NEAR(glm::distance(stickFlight[i], pointerFlight[i]), 0.0f, 1e-4f) << i;
  engine->input().inject({InputEvent::Kind::PadPress, Vec2(0.0f), 0, static_cast<float>(PadButton::A)});
  engine.frames(1);
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_NEAR(glm::distance(loaded().getComponent<Rigidbody2D>()->velocity(), pointerVelocity), 0.0f, 1e-4f);
}

// Let go, a stick springs back to the middle: the pull ends as a pointer dragged back there and
// let go, cancelled, even when the last reading before the dead zone was past the throw distance.
TEST_F(SlingShotKeysTest, LettingTheStickGoCancelsThePullAndTheStickCanTakeTheBallAgain) {
  putStick(Vec2(-0.8f, 0.0f));
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  ASSERT_NEAR(pull(), 1.2f, 1e-4f);
  putStick(Vec2(0.0f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  EXPECT_EQ(Global::birdCount, 0);
  EXPECT_EQ(loaded().transform().position2D(), kRest);
  EXPECT_FLOAT_EQ(loaded().getComponent<CircleCollider2D>()->radius(), 4.5f);

  putStick(Vec2(-1.0f, 0.0f));
  engine->input().inject({InputEvent::Kind::PadPress, Vec2(0.0f), 0, static_cast<float>(PadButton::A)});
  engine.frames(1);
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_NEAR(speed() / kThrowSpeed, 2.25f, 2e-3f);
}

// Paused (time scale 0), neither a new pull nor one under way moves, and confirm (which resumes
// the game from the pause panel) throws nothing; resumed, the pull goes on where it was.
TEST_F(SlingShotKeysTest, WhileTheGameIsPausedTheKeysAndTheStickLeaveTheBallAlone) {
  const auto holdFrames = [&](EngineKey key, int frames) {
    engine->input().pressKey(key);
    engine.frames(frames);
    engine->input().releaseKey(key);
    engine.frames(1);
  };
  engine->time().timeScale = 0.0f;
  holdFrames(EngineKey::Left, 20);
  putStick(Vec2(-1.0f, 0.0f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  putStick(Vec2(0.0f));

  engine->time().timeScale = 1.0f;
  holdKey(EngineKey::Left, 1.2f);
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  const Vec2 held = ballOffset();
  ASSERT_GT(glm::length(held), 1.0f);
  engine->time().timeScale = 0.0f;
  holdFrames(EngineKey::Right, 20);
  putStick(Vec2(0.5f, 0.5f));
  putStick(Vec2(0.0f));
  tapConfirm();
  engine.frames(1);
  EXPECT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  EXPECT_EQ(ballOffset(), held);

  engine->time().timeScale = 1.0f;
  engine.frames(1);
  EXPECT_EQ(sling().slingShootState, SlingshotState::UserPulling) << "the arrows' pull has no stick to let go";
  tapConfirm();
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_EQ(Global::birdCount, 1);
}

TEST_F(SlingShotKeysTest, AStickInsideItsDeadZoneTakesNoHoldAndAFullStickStopsOnTheCircle) {
  putStick(Vec2(0.1f, -0.1f));
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  putStick(Vec2(-1.0f, -1.0f));  // a square pad's corner, beyond the circle
  EXPECT_NEAR(glm::length(ballOffset()), 1.5f, 1e-4f);
  EXPECT_NEAR(ballOffset().x, ballOffset().y, 1e-4f);
}

}  // namespace
}  // namespace pelloran::testing
