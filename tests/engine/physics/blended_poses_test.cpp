/*
 * Compares what frame code sees with what the physics holds when poses are blended between steps.
 * Two of the tests run a blended and an unblended engine in lockstep and require the same body
 * positions after every frame; the other two follow one blended engine. The probe records the pose
 * during the frame, in lateUpdate, while the test bodies read transforms between runFrame calls,
 * when the stepped pose is back in place. The assertions rest on that difference in reading time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/type_registry.h"
#include "physics_fixture.h"
#include "tests/support/temp_dir.h"

namespace pelloran::test {
namespace {

/// Writes down where its object stands when the frame's calls see it (and drawing follows).
class PoseProbe : public Component {
 public:
  std::vector<Vec2> seen;
  void lateUpdate() override { seen.push_back(transform().position2D()); }
};

/// Moves its object to `to` in the frame's update once, when `atFrame` comes.
class Teleport : public Component {
 public:
  long atFrame = -1;
  Vec2 to{0.0f};
  void update() override {
    // Equality makes the move happen in one frame, so later frames show what the physics does with
    // it.
    if (engine().time().frameCount == atFrame) transform().setWorldPosition(Vec3(to, 0.0f));
  }
};

// Blended and stepped runs share these settings except for the flag, so a difference in the
// results comes from blending.
EngineConfig blendConfig(const testing::TempDir& data, bool blend) {
  EngineConfig c;
  c.headless = true;
  c.quietLog = true;
  c.dataDir = data.str();
  c.blendPhysicsPoses = blend;
  return c;
}

/// Turns its object a little in every frame's update, as a spinning sprite's code would.
class Spin : public Component {
 public:
  // Writes the rotation and leaves the position alone, so the transform is touched by code while
  // it stands at a blended place.
  void update() override { transform().setLocalRotation(transform().localRotation() * rotationZ(1.0f)); }
};

/// A ball falling from 20 m in 60 Hz frames over 50 Hz steps, shown blended or as stepped.
struct FallingBall {
  explicit FallingBall(bool blend) : engine(blendConfig(data, blend)) {
    registerEngineComponents();
    TypeRegistry::ensure<PoseProbe>();
    TypeRegistry::ensure<Teleport>();
    TypeRegistry::ensure<Spin>();
    engine.loadSceneFromText("T", R"({"objects": []})", "t.json");
    ball = &engine.createObject("Ball");
    ball->transform().setLocalPosition(Vec3(0.0f, 20.0f, 0.0f));
    ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>().setRadius(0.5f);
    probe = &ball->addComponent<PoseProbe>();
  }
  // Must stay above engine: members are built in declaration order, and engine's initializer reads
  // the directory's path.
  testing::TempDir data;
  Engine engine;
  GameObject* ball = nullptr;
  PoseProbe* probe = nullptr;
};

TEST(BlendedPosesTest, EveryFrameMovesWhileTheStepsAndTheBodyStayTheSame) {
  FallingBall blended(true);
  FallingBall stepped(false);
  for (int frame = 0; frame < 90; ++frame) {
    blended.engine.runFrame();
    stepped.engine.runFrame();
    // Between frames the objects stand where the steps left them, exactly.
    ASSERT_EQ(blended.ball->transform().position2D(), stepped.ball->transform().position2D()) << frame;
    ASSERT_EQ(blended.ball->getComponent<Rigidbody2D>()->position(), stepped.ball->getComponent<Rigidbody2D>()->position()) << frame;
  }
  // These count frames that show the ball no lower than the frame before. 90 frames at 60 Hz last
  // 1.5 s and hold 75 steps of 0.02 s, so about 15 frames have no step; the bound of 12 leaves
  // room for the skipped start.
  int stillBlended = 0;
  int stillStepped = 0;
  // From the third frame on: the first steps start the fall from rest.
  for (std::size_t i = 3; i < blended.probe->seen.size(); ++i) {
    // An equal height counts as still, which is how a frame without a step appears in the stepped
    // run.
    stillBlended += blended.probe->seen[i].y >= blended.probe->seen[i - 1].y ? 1 : 0;
    stillStepped += stepped.probe->seen[i].y >= stepped.probe->seen[i - 1].y ? 1 : 0;
  }
  EXPECT_EQ(stillBlended, 0) << "every blended frame shows the ball lower than the one before";
  EXPECT_GE(stillStepped, 12) << "one frame in six has no step, so shows no fall";
  // Shown at most one step behind the physics.
  const float stepFall = 9.81f * 1.8f * 0.02f + 0.01f;
  // The bound is 17.66 m/s × 0.02 s + 0.01, about 0.363 units. After 1.5 s the ball falls at about
  // 14.7 m/s, or 0.294 a step, so a lag of more than one step would show.
  EXPECT_LE(blended.probe->seen.back().y - stepped.probe->seen.back().y, stepFall);
  EXPECT_GE(blended.probe->seen.back().y, stepped.probe->seen.back().y);
}

TEST(BlendedPosesTest, AnObjectCodeMovesWhileShownBlendedStaysWhereCodePutItAndTheBodyFollows) {
  FallingBall blended(true);
  Teleport& teleport = blended.ball->addComponent<Teleport>();
  teleport.atFrame = 40;
  teleport.to = Vec2(5.0f, 30.0f);
  // The bound is inclusive and gives 41 calls: with frames counted from 0, the last one is the
  // frame that teleports, so the next check reads the place before later steps move it.
  for (int frame = 0; frame <= 40; ++frame) blended.engine.runFrame();
  EXPECT_EQ(blended.ball->transform().position2D(), Vec2(5.0f, 30.0f)) << "not put back to the step's pose";
  for (int frame = 0; frame < 3; ++frame) blended.engine.runFrame();
  const Vec2 body = blended.ball->getComponent<Rigidbody2D>()->position();
  EXPECT_FLOAT_EQ(body.x, 5.0f) << "the move reached the body";
  // Even if the body keeps the 6.5 m/s or so gained in 40 frames, three steps of 0.02 s lower it
  // by about 0.4, so it is still above 29.
  EXPECT_GT(body.y, 29.0f);
  EXPECT_GE(blended.probe->seen.back().y, blended.ball->transform().position2D().y) << "falls on from there";
  EXPECT_FLOAT_EQ(blended.probe->seen.back().x, 5.0f);
}

TEST(BlendedPosesTest, CodeTurningABodyWhileShownBlendedDoesNotCarryTheBlendedPlaceIntoThePhysics) {
  FallingBall blended(true);
  FallingBall stepped(false);
  // Both engines get the spin, so the turning itself cannot make the two runs differ.
  blended.ball->addComponent<Spin>();
  stepped.ball->addComponent<Spin>();
  for (int frame = 0; frame < 60; ++frame) {
    blended.engine.runFrame();
    stepped.engine.runFrame();
    // Compared exactly, with no tolerance: a blended position written to the body even once would
    // set the two falls apart.
    ASSERT_EQ(blended.ball->getComponent<Rigidbody2D>()->position(), stepped.ball->getComponent<Rigidbody2D>()->position())
        << "frame " << frame << ": the body falls as it does unblended";
  }
}

TEST(BlendedPosesTest, ARestingStackFallsAsleepAndStaysAsleepWhileFramesAreBlended) {
  const testing::TempDir data;
  Engine engine(blendConfig(data, true));
  registerEngineComponents();
  // The boxes start out touching, A from 0 to 0.8 and B from 0.8 to 1.6, so they have almost
  // nothing to settle before they can sleep.
  engine.loadSceneFromText("T", R"({"objects": [
    {"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": [[-50, 0], [50, 0]]}]},
    {"name": "A", "position": [0, 0.4], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.8]}]},
    {"name": "B", "position": [0, 1.2], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.8]}]}]})",
                           "t.json");
  for (int i = 0; i < 90; ++i) engine.runFrame();
  Rigidbody2D* top = engine.find("B")->getComponent<Rigidbody2D>();
  ASSERT_FALSE(top->isAwake());
  const Vec2 rest = top->position();
  for (int i = 0; i < 120; ++i) engine.runFrame();
  EXPECT_FALSE(top->isAwake()) << "showing and putting back the poses does not wake it";
  // Exact equality also catches a tiny drift that would leave the body asleep but moved.
  EXPECT_EQ(top->position(), rest);
}

}  // namespace
}  // namespace pelloran::test
