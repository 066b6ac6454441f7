/*
 * Loads small scenes of jointed bodies from text, runs them for a set time and checks where the
 * bodies end up and how many joints the world holds. The shared loader puts a ground edge ahead of
 * the test's own objects, which are then looked up by name. Hinge limits, rope length, weld
 * breaking and the loss or return of a body are judged by motion and joint state. Joints that
 * cannot be made are judged by the one log line they give, either at load or once frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/weld_joint_2d.h"
#include "physics_fixture.h"

namespace pelloran::test {
namespace {

constexpr const char* kGround =
    R"({"name": "Ground", "components": [{"type": "EdgeCollider2D", "points": [[-50, 0], [50, 0]]}]})";

class JointTest : public PhysicsTest {
 protected:
  // Puts the ground and the given objects into one array, so the argument must be a non-empty
  // comma-separated list without brackets; an empty string would leave a dangling comma.
  // ASSERT_TRUE returns from this helper alone, and the calling test runs on after a failed load.
  void load(const std::string& objects) {
    ASSERT_TRUE(engine.loadSceneFromText("J", R"({"objects": [)" + std::string(kGround) + ", " + objects + "]}", "j.json"))
        << engine.lastSceneError();
  }
  // The name must be that of an object in the scene, as the result is a reference.
  GameObject& object(const char* name) {
    GameObject* o = engine.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  Rigidbody2D& body(const char* name) { return *object(name).getComponent<Rigidbody2D>(); }
  // Goes through the scene's roots, where inactive objects are listed too. A child object with
  // this name is not switched on.
  void activate(const char* name) {
    for (const auto& root : engine.sceneRoots())
      if (root->name() == name) root->setActive(true);
  }
  // Counts 60 frames to the second and rounds to the nearest frame, so seconds(0.5f) runs 30.
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
};

// A 4-unit plank on a world pivot at its centre, turning at most 25° either way.
constexpr const char* kSeesaw = R"(
  {"name": "Seesaw", "position": [0, 1], "components": [{"type": "Rigidbody2D"},
    {"type": "BoxCollider2D", "size": [4, 0.2]},
    {"type": "HingeJoint2D", "useLimits": true, "limits": [-25, 25]}]})";

TEST_F(JointTest, SeesawStandsBalancedAndTipsUnderABallToItsLimit) {
  load(std::string(kSeesaw) + R"(,
    {"name": "Ball", "position": [1.7, 3], "active": false, "components": [{"type": "Rigidbody2D"},
      {"type": "CircleCollider2D", "radius": 0.3, "density": 5}]})");
  Rigidbody2D& seesaw = body("Seesaw");
  // The ball is still inactive for this second, so the plank's balance is shown before any load is
  // added.
  seconds(1.0f);
  EXPECT_NEAR(seesaw.rotation(), 0.0f, 0.01f) << "balanced, it stays level";
  EXPECT_EQ(engine.physics().jointCount(), 1);

  activate("Ball");
  seconds(2.0f);
  // Angles grow counter-clockwise, so a ball at x 1.7, right of the pivot, turns the plank
  // negative. At 25° the 2-unit half plank dips by 0.85 and its lower corner is still about 0.06
  // above the ground, so it is the limit that stops it. With the pivot at its centre, its own
  // weight does not level it again if the ball rolls off.
  EXPECT_NEAR(seesaw.rotation(), -25.0f, 1.5f) << "the ball's end goes down, to the limit";
  EXPECT_NEAR(seesaw.position().x, 0.0f, 0.02f) << "about its pivot";
  EXPECT_NEAR(seesaw.position().y, 1.0f, 0.02f);
}

// A stone block on a shelf with a crate hanging 1.8 units under it on a rope (through the shelf:
// the rope is not a body).
constexpr const char* kHangingCrate = R"(
  {"name": "Shelf", "position": [0, 5], "components": [{"type": "BoxCollider2D", "size": [4, 0.4]}]},
  {"name": "Anchor", "position": [0, 5.7], "components": [{"type": "Rigidbody2D"},
    {"type": "BoxCollider2D", "size": [1, 1], "density": 4, "friction": 0.6}]},
  {"name": "Crate", "position": [0, 3.0], "components": [{"type": "Rigidbody2D"},
    {"type": "BoxCollider2D", "size": [0.8, 0.8]},
    {"type": "DistanceJoint2D", "connectedBody": "/Anchor", "anchor": [0, 0.4],
     "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, -0.5], "maxDistanceOnly": true}]})";

TEST_F(JointTest, HangingCrateSwingsOnItsRopeAndFallsWhenTheAnchorPieceIsKnockedAway) {
  // The rope runs from the crate's top at 3.0 + 0.4 = 3.4 to the anchor block's underside at 5.7 -
  // 0.5 = 5.2, which makes it 1.8 long and just taut at the start. The block's underside also
  // rests on the shelf's top, 5 + 0.2.
  load(kHangingCrate);
  Rigidbody2D& crate = body("Crate");
  const auto& rope = *object("Crate").getComponent<DistanceJoint2D>();
  seconds(1.0f);
  EXPECT_NEAR(crate.position().x, 0.0f, 0.01f) << "it hangs still";
  EXPECT_NEAR(crate.position().y, 3.0f, 0.05f);
  const std::vector<DebugLine> lines = engine.physics().debugLines();
  // The line has to run from the connected anchor to the crate's own anchor; one drawn the other
  // way round would not match.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DebugLine& l) {
    return glm::distance(l.from, rope.worldConnectedAnchor()) < 0.01f && glm::distance(l.to, rope.worldAnchor()) < 0.01f;
  })) << "the debug view draws the rope";

  // A push of 3 units per second lifts the crate by about 9 / (2 × 9.81) = 0.46, far less than the
  // 2.2 units from the rope's upper end to its centre, so it swings like a pendulum and does not
  // go over the top.
  crate.setVelocity(Vec2(3.0f, 0.0f));
  float right = 0.0f;
  float leftAfterRight = 0.0f;
  float longest = 0.0f;
  // Three seconds is about one full swing of a 2.2-unit pendulum. The extremes are gathered frame
  // by frame because the state at the end would not show them.
  for (int i = 0; i < 180; ++i) {
    frames(1);
    right = std::max(right, crate.position().x);
    // The left side counts only after the crate has been past 0.5 on the right, which proves the
    // order of the swing. The value stays 0 if that does not happen.
    if (right > 0.5f) leftAfterRight = std::min(leftAfterRight, crate.position().x);
    longest = std::max(longest, glm::length(rope.worldConnectedAnchor() - rope.worldAnchor()));
  }
  EXPECT_GT(right, 0.5f) << "it swings out";
  EXPECT_LT(leftAfterRight, -0.3f) << "and back past where it hung";
  EXPECT_LT(longest, 1.8f + 0.05f) << "the rope does not stretch";

  GameObject& ball = engine.createObject("Ball");
  ball.transform().setLocalPosition(Vec3(-3.0f, 5.8f, 0.0f));
  auto& rb = ball.addComponent<Rigidbody2D>();
  auto& shape = ball.addComponent<CircleCollider2D>();
  shape.setRadius(0.3f);
  shape.density = 20.0f;
  // Without gravity the ball flies level at 5.8 and meets the block, which spans 5.2 to 6.2,
  // slightly above its centre.
  rb.setGravityScale(0.0f);
  rb.setVelocity(Vec2(25.0f, 0.0f));
  seconds(4.0f);
  // The shelf ends at x 2, so beyond that the block's centre has no support under it.
  EXPECT_GT(body("Anchor").position().x, 2.0f) << "the ball knocked the anchor off the shelf";
  EXPECT_LT(crate.position().y, 1.0f) << "the crate came down with it";
}

struct WeldCase {
  // Also becomes the end of the generated test's name, so it may hold only letters, digits and
  // underscores and must differ between cases.
  const char* what;
  float dropSpeed;  // of the ball onto the plank's tip
  bool breaks;
};

class WeldTest : public JointTest, public ::testing::WithParamInterface<WeldCase> {};

TEST_P(WeldTest, CantileverHoldsUntilHitHardEnough) {
  // A plank welded by its left end to the top of a post, standing out over empty air. Setting the
  // ball down loads the weld with up to about 46 N, dropping it at 12 m/s with about 390 N.
  load(R"(
    {"name": "Post", "position": [0, 1], "components": [{"type": "BoxCollider2D", "size": [0.4, 2]}]},
    {"name": "Plank", "position": [1.2, 2.1], "components": [{"type": "Rigidbody2D"},
      {"type": "BoxCollider2D", "size": [2, 0.2]},
      {"type": "WeldJoint2D", "connectedBody": "/Post", "anchor": [-1, 0], "breakForce": 150}]})");
  // The anchor at -1 puts the weld at x 1.2 - 1 = 0.2, the post's right edge, so the whole plank
  // from 0.2 to 2.2 hangs out past the post.
  Rigidbody2D& plank = body("Plank");
  const auto& weld = *object("Plank").getComponent<WeldJoint2D>();
  seconds(1.0f);
  EXPECT_TRUE(weld.isBuilt());
  EXPECT_NEAR(plank.position().y, 2.1f, 0.02f) << "its own weight does not bend it";

  GameObject& ball = engine.createObject("Ball");
  // The ball's lowest point is 2.25 and the plank's top 2.2, so even the ball set down falls 0.05
  // first. It lands 1.8 units out from the weld.
  ball.transform().setLocalPosition(Vec3(2.0f, 2.55f, 0.0f));
  // The case gives a positive speed, and the minus sign turns it downward.
  ball.addComponent<Rigidbody2D>().setVelocity(Vec2(0.0f, -GetParam().dropSpeed));
  auto& shape = ball.addComponent<CircleCollider2D>();
  shape.setRadius(0.3f);
  shape.density = 4.0f;
  seconds(2.0f);
  // Broken and built are checked separately, because a joint can also be unbuilt without having
  // broken, as when a body is gone.
  EXPECT_EQ(weld.isBroken(), GetParam().breaks);
  EXPECT_EQ(weld.isBuilt(), !GetParam().breaks);
  if (GetParam().breaks)
    EXPECT_LT(plank.position().y, 1.5f) << "the broken plank fell";
  else
    EXPECT_NEAR(plank.position().y, 2.1f, 0.05f) << "the weld still holds the plank out";
}

// One case stays under the breakForce of 150 and the other goes well over it, so small changes in
// the solver should not flip either result.
INSTANTIATE_TEST_SUITE_P(Cases, WeldTest,
                         ::testing::Values(WeldCase{"ball_set_down", 0.0f, false}, WeldCase{"ball_dropped_fast", 12.0f, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(JointTest, JointGoesWithADestroyedBodyAndComesBackWithAReenabledOne) {
  load(kHangingCrate);
  frames(2);
  ASSERT_EQ(engine.physics().jointCount(), 1);
  GameObject& crate = object("Crate");
  // A joint needs both its bodies, so switching off the crate takes the joint out of the world
  // while the component stays on the object, ready for the next build.
  crate.setActive(false);
  frames(1);
  EXPECT_EQ(engine.physics().jointCount(), 0);
  crate.setActive(true);
  frames(1);
  EXPECT_EQ(engine.physics().jointCount(), 1) << "built again with its body";

  engine.destroy(object("Anchor"));
  frames(1);
  EXPECT_EQ(engine.physics().jointCount(), 0);
  // Falling 2.6 units from 3.0 to a resting centre of 0.4 takes about 0.73 s, so two seconds leave
  // time to land. A height under 0.5 means the crate lies on the ground.
  seconds(2.0f);
  EXPECT_LT(body("Crate").position().y, 0.5f) << "its anchor gone, the crate falls and lands";
  EXPECT_FALSE(crate.getComponent<DistanceJoint2D>()->isBuilt()) << "and stays free";
}

TEST_F(JointTest, PieceShownLaterJoinsAsItWasPlaced) {
  // Searching with the opening quote finds the block's name entry and not the path "/Anchor",
  // where a slash comes first. The 9 characters replaced are the six letters, two quotes and the
  // comma.
  load(std::string(kHangingCrate).replace(std::string(kHangingCrate).find("\"Anchor\","), 9, "\"Anchor\", \"active\": false,"));
  seconds(0.5f);  // the crate falls while its anchor is not there yet
  // Half a second of free fall is about 1.23 units, which brings the crate from 3.0 to about 1.77.
  ASSERT_LT(body("Crate").position().y, 2.0f);
  activate("Anchor");
  frames(2);  // one frame in six has no physics step
  const auto& rope = *object("Crate").getComponent<DistanceJoint2D>();
  ASSERT_TRUE(rope.isBuilt());
  seconds(3.0f);
  // By the time the block appears the two anchor points are about 3 units apart. A length measured
  // when the joint is built would therefore come out near 3, not 1.8.
  EXPECT_NEAR(glm::length(rope.worldConnectedAnchor() - rope.worldAnchor()), 1.8f, 0.05f)
      << "the rope is as long as the scene placed it";
}

TEST_F(JointTest, JointThatCannotJoinTwoBodiesIsLeftOutWithOneError) {
  const struct {
    const char* what;
    const char* objects;
    const char* expected;
  } cases[] = {
      {"its own body", R"({"name": "Box", "position": [0, 1], "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D"}, {"type": "HingeJoint2D", "connectedBody": "/Box"}]})",
       "Box (HingeJoint2D): joins a body to itself; joint left out"},
      {"a bodiless object", R"({"name": "Empty"}, {"name": "Box", "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D"}, {"type": "WeldJoint2D", "connectedBody": "/Empty"}]})",
       "Box (WeldJoint2D): 'Empty' has no body to join; joint left out"},
      {"on a bodiless object", R"({"name": "Hook", "components": [{"type": "DistanceJoint2D"}]})",
       "Hook (DistanceJoint2D): 'Hook' has no body to join; joint left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.objects);
    // Cleared after the load, so the expected line has to come from the frames: these scenes load
    // without failing, and the joint is turned down when it is to be built.
    engine.log().clear();
    // Several frames, so that an error repeated on every build attempt would give more than one
    // line.
    frames(3);
    EXPECT_EQ(engine.physics().jointCount(), 0);
    // A fatal check, because the next line reads entry 0.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_NE(engine.log().lines()[0].find(c.expected), std::string::npos) << engine.log().lines()[0];
  }
}

struct BadJoint {
  const char* what;
  const char* component;
  const char* expected;
};

class BadJointTest : public JointTest, public ::testing::WithParamInterface<BadJoint> {};

TEST_P(BadJointTest, IsRefusedWithOneClearError) {
  // Cleared before the load this time, since here the load itself must refuse the scene and report
  // why.
  engine.log().clear();
  // The tested component goes last in Piece's list: the fixed text ends in a comma, and the
  // closing brackets follow the component.
  const std::string text = std::string(R"({"objects": [{"name": "Other", "components": [{"type": "BoxCollider2D"}]},
    {"name": "Piece", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, )") +
                           GetParam().component + "]}]}";
  EXPECT_FALSE(engine.loadSceneFromText("Bad", text, "levels/bad.json"));
  ASSERT_EQ(engine.log().lines().size(), 1u);
  const std::string& line = engine.log().lines()[0];
  EXPECT_NE(line.find("levels/bad.json"), std::string::npos) << line;
  EXPECT_NE(line.find("\"Piece\""), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
  EXPECT_EQ(engine.physics().jointCount(), 0);
}

// Each case has one bad field, and the expected text may be just a part of the message. The range
// of limits is checked even where the scene does not mention useLimits. The anchor 1e39 is a valid
// JSON number but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadJointTest,
    ::testing::Values(
        BadJoint{"limits_reversed", R"({"type": "HingeJoint2D", "useLimits": true, "limits": [30, -30]})",
                 "HingeJoint2D > limits: expected [min, max] in degrees with -360 <= min <= max <= 360"},
        BadJoint{"limits_past_a_turn", R"({"type": "HingeJoint2D", "limits": [-720, 0]})", "limits: expected [min, max]"},
        BadJoint{"negative_break_force", R"({"type": "WeldJoint2D", "breakForce": -1})",
                 "WeldJoint2D > breakForce: expected a number from 0"},
        BadJoint{"zero_distance", R"({"type": "DistanceJoint2D", "autoConfigureDistance": false, "distance": 0})",
                 "DistanceJoint2D > distance: expected a number from 0.01"},
        BadJoint{"stiff_spring", R"({"type": "DistanceJoint2D", "frequency": 100})",
                 "frequency: expected a number from 0 to 25"},
        BadJoint{"infinite_anchor", R"({"type": "HingeJoint2D", "anchor": [1e39, 0]})",
                 "anchor: the number 1e+39 is out of range"},
        BadJoint{"missing_connected_body", R"({"type": "WeldJoint2D", "connectedBody": "../Ghost"})",
                 "connectedBody: no object at path '../Ghost'"},
        BadJoint{"unknown_key", R"({"type": "HingeJoint2D", "pivot": [0, 0]})", "unknown field 'pivot'"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pelloran::test
