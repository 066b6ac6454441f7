// Scenery that moves by itself: back-and-forth and loop movers, the belt, rotors, the swing and
// parallax layers, each loaded from a scene as a level file would place it.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// One engine serves the whole test, and tests that loop over types call load again, each time
// starting from a new scene. M stays at the origin in most tests, so its children's local
// positions can be read as distances along the path.
class MoversTest : public ::testing::Test {
 protected:
  void SetUp() override { registerGameComponents(); }

  /// Loads one mover object "M" with `component` and `children` (a JSON list).
  void load(const std::string& component, const std::string& children, const std::string& extra = "") {
    // The component text may hold several comma-separated objects, as the swing's does. The extra
    // text adds objects beside M and has to bring its own leading comma.
    const std::string scene = R"({"objects": [{"name": "M", "components": [)" + component + R"(], "children": )" +
                              children + "}" + extra + "]}";
    ASSERT_TRUE(engine->loadSceneFromText("T", scene, "t.json")) << engine->lastSceneError();
  }
  float x(const char* path) { return engine->find(path)->transform().localPosition().x; }
  Vec3 at(const char* path) { return engine->find(path)->transform().localPosition(); }

  testing::HeadlessEngine engine;
};

constexpr const char* kPlankAndMarker = R"([{"name": "P", "position": [0, 0]}, {"name": "B", "position": [4, 0]}])";

TEST_F(MoversTest, BackAndForthTurnsWithinATenthOfEachEndAndNeverShowsTheLastTenth) {
  // Both types get the same marker along x: the direction comes from where B stands, not from the
  // type's name.
  for (const char* type : {"MoveLeftandRight", "MoveUpandDown"}) {
    SCOPED_TRACE(type);
    load(std::string(R"({"type": ")") + type + R"(", "speed": 2, "transfB": "B", "childTransf": "P"})",
         kPlankAndMarker);
    engine.frames(117);  // 1.95 s at 2 units per second: 3.9 units, give or take rounding
    EXPECT_NEAR(x("M/P"), 3.9f, 1e-3f);
    float farthest = x("M/P");
    // A frame moves 2/60 = 0.033 units, so rounding at 3.9 may allow one more step, to 3.933,
    // still under 3.94. Thirty frames are one unit of travel, enough to be back below 3.
    for (int i = 0; i < 30; ++i) {
      engine.frames(1);
      farthest = std::max(farthest, x("M/P"));
    }
    EXPECT_LT(farthest, 3.94f) << "turned back within a frame of 0.1 short of B";
    EXPECT_LT(x("M/P"), 3.0f);
    float nearest = x("M/P");
    // 120 frames are 4 units of travel: about 2.8 down to the turning point near 0.1 and the rest
    // upward again, so the minimum is taken after a real turn.
    for (int i = 0; i < 120; ++i) {
      engine.frames(1);
      nearest = std::min(nearest, x("M/P"));
    }
    EXPECT_GT(nearest, 0.05f) << "and turns again short of its start";
    EXPECT_LE(nearest, 0.1f);
  }
}

TEST_F(MoversTest, LoopMoversJumpBackToTheirStartInOneFrame) {
  for (const char* type : {"cBigMove", "cSmall1Move", "moveClouds"}) {
    SCOPED_TRACE(type);
    load(std::string(R"({"type": ")") + type + R"(", "speed": 2, "transfB": "B", "childTransf": "P"})",
         kPlankAndMarker);
    float before = 0.0f;
    int frames = 0;
    // Runs until x drops, so before holds the last position ahead of the jump. The limit of 200
    // frames ends the loop for a mover that never jumps; a normal pass takes about 117.
    while (x("M/P") >= before && frames < 200) {
      before = x("M/P");
      engine.frames(1);
      ++frames;
    }
    EXPECT_GT(before, 3.85f) << "went on to within a step of 0.1 short of B";
    EXPECT_FLOAT_EQ(x("M/P"), 0.0f) << "then straight back, no tween";
    // Thirty frames at 2 units a second put it one unit from the start, which shows that no time
    // is lost at the jump.
    engine.frames(30);
    EXPECT_NEAR(x("M/P"), 1.0f, 1e-3f) << "and on again";
  }
}

TEST_F(MoversTest, cSmallMoveStartsWhereItStandsAndLoopsFromItsMarker) {
  load(R"({"type": "cSmallMove", "speed": 2, "transfB": "B", "childTransf": "P", "nextLoopObj": "L"})",
       R"([{"name": "P", "position": [2, 0]}, {"name": "B", "position": [4, 0]}, {"name": "L", "position": [-3, 0]}])");
  // From 2 to within 0.1 of the marker at 4 is 1.9 units, or 57 frames; the next frame jumps to L
  // at -3 rather than to the start at 2. Sixty more frames add 2 units, giving -1.
  engine.frames(58);
  EXPECT_FLOAT_EQ(x("M/P"), -3.0f);
  engine.frames(60);
  EXPECT_NEAR(x("M/P"), -1.0f, 1e-3f);
}

TEST_F(MoversTest, moveClouds1SendsTwoCloudsToOneMarkerAndEachBackToItsOwnStart) {
  load(R"({"type": "moveClouds1", "speed": 2, "transfB": "B", "childTransf": "P", "cloudSmall": "S"})",
       R"([{"name": "P", "position": [0, 0]}, {"name": "S", "position": [2, 0]}, {"name": "B", "position": [4, 0]}])");
  engine.frames(58);  // the small cloud, 2 units from B, comes within 0.1 of it and restarts
  EXPECT_FLOAT_EQ(x("M/S"), 2.0f);
  EXPECT_NEAR(x("M/P"), 58.0f / 30.0f, 1e-3f) << "the big one goes on";
  float before = 0.0f;
  // The big cloud has done 58 of its roughly 117 frames, so the limit of 120 leaves room for the
  // rest of its pass.
  for (int frames = 0; x("M/P") >= before && frames < 120; ++frames) {
    before = x("M/P");
    engine.frames(1);
  }
  EXPECT_GT(before, 3.85f);
  EXPECT_FLOAT_EQ(x("M/P"), 0.0f) << "back to its own start, not the small one's";
  EXPECT_GE(x("M/S"), 2.0f);
}

TEST_F(MoversTest, MovePlanks11GoesAToBToCAndNeverBackToA) {
  load(R"({"type": "MovePlanks11", "speed": 4, "positionA": "P", "positionB": "B", "positionC": "C"})",
       R"([{"name": "P", "position": [0, 0]}, {"name": "B", "position": [4, 0]}, {"name": "C", "position": [4, 4]}])");
  // Starts above any position on the path, so the first sample after B replaces it.
  float lowestXAfterB = 100.0f;
  float highestY = 0.0f;
  bool reachedB = false;
  // Six seconds at speed 4 are about 24 units: 4 to reach B, then several crossings of the 4 units
  // between B and C.
  for (int i = 0; i < 60 * 6; ++i) {
    engine.frames(1);
    const Vec3 p = at("M/P");
    // Stays true once set. The leg from B to C runs at x near 4, so a later x under 3.85 could
    // only come from heading back to A.
    reachedB = reachedB || p.x > 3.85f;
    if (reachedB) lowestXAfterB = std::min(lowestXAfterB, p.x);
    highestY = std::max(highestY, p.y);
  }
  EXPECT_TRUE(reachedB);
  EXPECT_GT(highestY, 3.85f) << "reaches C";
  EXPECT_GT(lowestXAfterB, 3.85f) << "shuttles between B and C only";
}

TEST_F(MoversTest, MoveToRightReleasesItsObjectsOnTheGameClockAndStopsThemOnTheMarker) {
  load(R"({"type": "moveToRight", "speed": 1, "bottle1": "b1", "bottle2": "b2", "bottle3": "b3", "bottle4": "b4",
           "targetPosObj": "T"})",
       R"([{"name": "b1"}, {"name": "b2"}, {"name": "b3"}, {"name": "b4"}, {"name": "T", "position": [5, 0]}])");
  // At one unit a second, the first bottle needs five seconds after its release and has long
  // arrived. The second is about one unit along, which puts its release near 10 s.
  engine.seconds(11.0f);
  EXPECT_FLOAT_EQ(x("M/b1"), 5.0f) << "released at 2 s, stopped on the marker";
  EXPECT_GT(x("M/b2"), 0.5f);
  EXPECT_LT(x("M/b2"), 1.5f);
  EXPECT_FLOAT_EQ(x("M/b3"), 0.0f);
  EXPECT_FLOAT_EQ(x("M/b4"), 0.0f);

  // Destroyed while still waiting, so its turn comes round with the object already gone.
  engine->destroy(*engine->find("M/b3"));
  engine->time().timeScale = 0.0f;
  // Had real time counted, this second would have carried the second bottle to about 2, beyond the
  // 1.5 checked below.
  engine.frames(60);
  EXPECT_LT(x("M/b2"), 1.5f) << "time scale 0 holds the belt";
  engine->time().timeScale = 1.0f;
  engine.seconds(20.0f);
  EXPECT_FLOAT_EQ(x("M/b2"), 5.0f);
  EXPECT_GT(x("M/b4"), 0.5f) << "a destroyed object is skipped, the rest go on";
}

TEST_F(MoversTest, RotateTurnsHalfATurnClockwiseAndRotate2ItsDegreesCounterClockwise) {
  // Rotate turns 180 degrees a second, so half a second gives -90. Even the slowest row turns 0.75
  // degrees a frame, so the tolerance of 0.5 catches a single missing or extra frame.
  const struct {
    const char* component;
    float seconds;
    float degrees;
  } cases[] = {{R"({"type": "Rotate"})", 0.5f, -90.0f}, {R"({"type": "Rotate2", "degrees": 90})", 1.0f, 90.0f},
               {R"({"type": "Rotate2", "degrees": -45})", 1.0f, -45.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    load(c.component, "[]");
    engine.seconds(c.seconds);
    EXPECT_NEAR(engine->find("M")->transform().angleZDegrees(), c.degrees, 0.5f);
  }
}

class SwingTest : public MoversTest {
 protected:
  void loadSwing(float angle) {
    load(R"({"type": "Rigidbody2D", "bodyType": 1}, {"type": "BoxCollider2D", "size": [0.2, 2]},
            {"type": "swingscript", "leftPushRange": -0.2, "rightPushRange": 0.2, "velocityThreshold": 40})",
         "[]");
    GameObject* swing = engine->find("M");
    // Set before the first frame, so the swing starts from this angle.
    swing->transform().setAngleZDegrees(angle);
    body = swing->getComponent<Rigidbody2D>();
  }
  Rigidbody2D* body = nullptr;
};

TEST_F(SwingTest, StartsAtTheThresholdAndIsPushedOnlyInTheBandInItsOwnDirection) {
  loadSwing(0.0f);
  engine.frames(1);
  EXPECT_NEAR(body->angularVelocity(), 40.0f, 1e-3f) << "the push when the scene starts";

  // The push range is compared with the rotation's z, the sine of half the angle. At 5 degrees
  // that is about 0.044, inside the band of 0.2, whose edge lies near 23 degrees.
  const struct {
    float angle;
    float spin;
    float expected;
  } cases[] = {
      {5.0f, 10.0f, 40.0f},     // in the band, turning counter-clockwise slowly: pushed
      {-5.0f, -10.0f, -40.0f},  // the mirror side
      {5.0f, -10.0f, -10.0f},   // moving the other way on this side: left alone
      {5.0f, 0.0f, 0.0f},       // at rest: never pushed
      {60.0f, 10.0f, 10.0f},    // outside the band (z of 60 degrees is 0.5)
      {5.0f, 50.0f, 50.0f},     // already faster than the threshold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // Angle and spin are both set anew for each row, so no row depends on the one before.
    engine->find("M")->transform().setAngleZDegrees(c.angle);
    body->setAngularVelocity(c.spin);
    engine->time().timeScale = 0.0f;  // the check runs, the body does not turn on
    engine.frames(1);
    engine->time().timeScale = 1.0f;
    EXPECT_NEAR(body->angularVelocity(), c.expected, 1e-3f);
  }
}

TEST_F(MoversTest, ParallaxMovesALayerByTheCamerasSidewaysMoveOverItsFactor) {
  load(R"({"type": "ParallaxScroll", "parallaxFactor": 2})", "[]",
       R"(, {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5}]})");
  // The first frame lets the layer take the camera's starting position before the camera moves.
  engine.frames(1);
  GameObject* camera = engine->find("Cam");
  camera->transform().setWorldPosition(Vec3(3.0f, 2.0f, -10.0f));
  engine.frames(1);
  EXPECT_FLOAT_EQ(x("M"), 1.5f);
  EXPECT_FLOAT_EQ(at("M").y, 0.0f) << "height never follows";
  camera->transform().setWorldPosition(Vec3(1.0f, 2.0f, -10.0f));
  // The camera went from 3 to 1, so the layer moves by -2 / 2 = -1, from 1.5 to 0.5. The second
  // frame must add nothing, since the camera then stands still.
  engine.frames(2);
  EXPECT_FLOAT_EQ(x("M"), 0.5f);
}

}  // namespace
}  // namespace pelloran
