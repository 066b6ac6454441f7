// Particles, trails and the animator, run through the headless frame.

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

// Length of one headless frame in seconds; the frame counts in these tests are worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own engine on its own scratch content. Nothing moves between calls to
// frames(), so a test sets its values, runs an exact number of frames and then reads the result.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = test::headlessEngine(content.path()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->runFrame();
  }
  // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
  // goes before the content whose path it was given.
  const test::ScratchContent content;
  std::unique_ptr<Engine> engine;
};

TEST_F(EffectsTest, ParticlesEmitExactlyAndDieAfterTheirLifetime) {
  ParticleSystem& ps = engine->createObject("Sparks").addComponent<ParticleSystem>();
  ps.lifetime = 0.5f;
  ps.maxParticles = 50;
  frames(1);
  ps.emit(17);
  EXPECT_EQ(ps.particleCount(), 17);
  frames(29);  // 29 frames: just under half a second
  EXPECT_EQ(ps.particleCount(), 17);
  // 31 frames since the emit make 0.517 s, past the 0.5 s lifetime. The check skips frame 30,
  // which falls right on the limit where float rounding could decide it.
  frames(2);
  EXPECT_EQ(ps.particleCount(), 0);
  // Asking for more than maxParticles is cut to the cap: 80 requested, 50 alive.
  ps.emit(80);
  EXPECT_EQ(ps.particleCount(), 50);
}

TEST_F(EffectsTest, ParticlesFlyWithinTheConeUnderScaledGravityAndRepeatWithTheSeed) {
  // Each call builds a new system, collects its start velocities and destroys it, so two runs
  // share nothing but the seed passed in. The velocities are copied out because the particles go
  // with their object.
  auto run = [&](int seed) {
    ParticleSystem& ps = engine->createObject("Sparks").addComponent<ParticleSystem>();
    ps.shape = ParticleShape::Cone;
    ps.coneAngle = 20.0f;
    ps.startSpeedMin = 2.0f;
    ps.startSpeedMax = 3.0f;
    // Without gravity the velocities read back are the ones the particles were emitted with.
    ps.gravityModifier = 0.0f;
    ps.seed = seed;
    frames(1);
    ps.emit(40);
    std::vector<Vec2> velocities;
    for (int i = 0; i < ps.particleCount(); ++i) {
      const Vec2 v = ps.particle(i).velocity;
      EXPECT_GE(glm::length(v), 2.0f - 1e-4f);
      EXPECT_LE(glm::length(v), 3.0f + 1e-4f);
      // The arguments are x then y, the reverse of the usual order, so the angle is measured from
      // straight up: (0, 1) gives 0 degrees. coneAngle is the limit to either side, not the full
      // opening.
      EXPECT_LE(std::abs(glm::degrees(std::atan2(v.x, v.y))), 20.0f + 1e-3f);  // around up
      velocities.push_back(v);
    }
    engine->destroy(ps.gameObject());
    frames(1);
    return velocities;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));

  ParticleSystem& falling = engine->createObject("Falling").addComponent<ParticleSystem>();
  // With no start speed, gravity is the only source of velocity in the check below.
  falling.startSpeedMin = falling.startSpeedMax = 0.0f;
  falling.gravityModifier = 0.5f;
  frames(1);
  falling.emit(1);
  frames(30);
  // v = g · 0.5 · t after half a second of 1/60 s steps.
  EXPECT_NEAR(falling.particle(0).velocity.y, engine->physics().gravity().y * 0.5f * 30.0f * kFrame, 1e-3f);
}

TEST_F(EffectsTest, TrailLaysPointsWhileEmittingAndFadesWhenSwitchedOff) {
  GameObject& mover = engine->createObject("Mover");
  TrailRenderer& trail = mover.addComponent<TrailRenderer>();
  trail.time = 0.26f;  // 15.6 frames
  trail.minVertexDistance = 0.1f;
  // Each step of 0.2 exceeds minVertexDistance, so every frame lays one point, at x = 0, 0.2 and
  // so on up to 1.8.
  for (int i = 0; i < 10; ++i) {
    mover.transform().setLocalPosition(Vec3(0.2f * static_cast<float>(i), 0.0f, 0.0f));
    frames(1);
  }
  EXPECT_EQ(trail.pointCount(), 10);
  EXPECT_NEAR(trail.point(0).x, 1.8f, 1e-5f);  // newest first
  frames(3);  // standing still lays nothing
  EXPECT_EQ(trail.pointCount(), 10);
  trail.emitting = false;
  for (int i = 0; i < 5; ++i) {
    mover.transform().setLocalPosition(Vec3(5.0f + static_cast<float>(i), 0.0f, 0.0f));
    frames(1);
  }
  // Nothing new where it went; the two oldest outlived their time.
  EXPECT_EQ(trail.pointCount(), 8);
  // By now 18 frames have run. The points at x = 0 and 0.2 are 17 and 16 frames old, past the 15.6
  // allowed; the one at 0.4 is 15 frames old and is now the last. A point laid while emitting was
  // off would have put 5 or more at the front.
  EXPECT_NEAR(trail.point(0).x, 1.8f, 1e-5f);
  EXPECT_NEAR(trail.point(7).x, 0.4f, 1e-5f);
  frames(20);
  EXPECT_EQ(trail.pointCount(), 0);
  trail.emitting = true;
  frames(1);
  EXPECT_EQ(trail.pointCount(), 1);
}

TEST_F(EffectsTest, TrailRingKeepsTheNewestPointsWhenFull) {
  GameObject& mover = engine->createObject("Mover");
  TrailRenderer& trail = mover.addComponent<TrailRenderer>();
  // Long enough, 6000 frames, that points are lost to the full ring and not to age.
  trail.time = 100.0f;
  for (int i = 0; i < TrailRenderer::kCapacity + 40; ++i) {
    mover.transform().setLocalPosition(Vec3(static_cast<float>(i), 0.0f, 0.0f));
    frames(1);
  }
  EXPECT_EQ(trail.pointCount(), TrailRenderer::kCapacity);
  EXPECT_FLOAT_EQ(trail.point(0).x, static_cast<float>(TrailRenderer::kCapacity + 39));
  // The 40 extra points pushed out those at x = 0 to 39, so the oldest one left is at 40.
  EXPECT_FLOAT_EQ(trail.point(TrailRenderer::kCapacity - 1).x, 40.0f);
}

// Key values are offsets from the object's own pose, here position (1, 2). A transition without
// "from" applies in any state, and only Rise has a way back on 0, which the test uses to show that
// Spin stays put.
constexpr const char* kAnimatedScene = R"({"objects": [{"name": "Bottle", "position": [1, 2],
  "components": [{"type": "Animator", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "keys": [{"time": 0}]},
      {"name": "Rise", "loop": false, "keys": [{"time": 0}, {"time": 1, "position": [0, 2], "rotation": 90, "scale": 2}]},
      {"name": "Spin", "keys": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 180}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Rise", "parameter": "go", "value": 1},
      {"to": "Spin", "parameter": "go", "value": 2},
      {"from": "Rise", "to": "Idle", "parameter": "go", "value": 0}
    ]}]}]})";

TEST_F(EffectsTest, AnimatorMovesBetweenStatesOnIntegerParameters) {
  ASSERT_TRUE(engine->loadSceneFromText("T", kAnimatedScene, "t.json")) << engine->lastSceneError();
  GameObject& bottle = *engine->find("Bottle");
  Animator& animator = *bottle.getComponent<Animator>();
  frames(2);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(animator.getInteger("go"), 0);

  animator.setInteger("go", 1);
  // 30 frames are half of Rise's one second. The tolerances allow for the switch costing a frame:
  // one frame moves y by 2 / 60 = 0.033 and the angle by 1.5 degrees.
  frames(30);
  EXPECT_EQ(animator.currentState(), "Rise");
  // Half-way: offsets blended from the pose the object started in.
  EXPECT_NEAR(bottle.transform().localPosition().y, 2.0f + 1.0f, 0.05f);
  EXPECT_NEAR(bottle.transform().localPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(bottle.transform().angleZDegrees(), 45.0f, 2.0f);
  frames(60);  // played once: holds its last key
  EXPECT_NEAR(bottle.transform().localPosition().y, 4.0f, 1e-4f);
  EXPECT_NEAR(bottle.transform().localScale().x, 2.0f, 1e-4f);

  animator.setInteger("go", 2);  // from any state
  frames(1);
  EXPECT_EQ(animator.currentState(), "Spin");
  animator.setInteger("go", 0);  // no way back from Spin on 0
  frames(5);
  EXPECT_EQ(animator.currentState(), "Spin");

  animator.setEnabled(false);
  const float angle = bottle.transform().angleZDegrees();
  // Spin turns 180 degrees in 30 frames, so an animator still running would have moved about 60
  // degrees by now.
  frames(10);
  EXPECT_FLOAT_EQ(bottle.transform().angleZDegrees(), angle);
}

// A slingshot leans while pulled and only then switches its wobble on: the wobble and the rest
// after it must end upright (the scene's pose), not on top of that first lean.
TEST_F(EffectsTest, AnimatorStatesEndOnTheScenePoseWhateverTheAngleWhenSwitchedOn) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [{"name": "Fork", "rotation": 5,
    "components": [{"type": "Animator", "enabled": false, "defaultState": "Rest",
      "states": [
        {"name": "Rest", "keys": [{"time": 0, "rotation": 0}]},
        {"name": "Wobble", "loop": false, "keys": [{"time": 0}, {"time": 0.1, "rotation": -9}, {"time": 0.3, "rotation": 0}]}
      ],
      "transitions": [
        {"to": "Wobble", "parameter": "Action", "value": 1},
        {"to": "Rest", "parameter": "Action", "value": 0}
      ]}]}]})", "t.json")) << engine->lastSceneError();
  GameObject& fork = *engine->find("Fork");
  Animator& animator = *fork.getComponent<Animator>();
  frames(1);
  // The second lean goes the other way and follows a full cycle, so it also shows that switching
  // off and on again does not take the current angle as the new base.
  for (const float lean : {16.0f, -21.0f}) {
    SCOPED_TRACE(lean);
    fork.transform().setLocalRotation(rotationZ(lean));
    animator.setEnabled(true);
    animator.setInteger("Action", 1);
    // Six frames reach the key at 0.1 s, 9 degrees below the scene's 5. Based on the first lean of
    // 16 the fork would stand at 7 instead of -4.
    frames(6);
    EXPECT_NEAR(fork.transform().angleZDegrees(), 5.0f - 9.0f, 1.0f);
    frames(30);
    EXPECT_NEAR(fork.transform().angleZDegrees(), 5.0f, 1e-3f);
    animator.setInteger("Action", 0);
    frames(2);
    EXPECT_EQ(animator.currentState(), "Rest");
    EXPECT_NEAR(fork.transform().angleZDegrees(), 5.0f, 1e-3f);
    // Off again, so the next pass sets its lean by hand with the animator disabled, as the first
    // did.
    animator.setEnabled(false);
  }
}

TEST_F(EffectsTest, AnimatorSceneErrorsNameTheField) {
  // A string where the key's time should be a number fails the load, and the message has to
  // mention that field.
  EXPECT_FALSE(engine->loadSceneFromText(
      "T", R"({"objects": [{"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "keys": [{"time": "x"}]}]}]}]})",
      "t.json"));
  EXPECT_NE(engine->lastSceneError().find("time"), std::string::npos) << engine->lastSceneError();
}

}  // namespace
}  // namespace pelloran
