/*
 * Checks the physics world through the engine: settling and sleep, gravity, bodies that follow
 * transforms, point queries, contact callbacks and debug lines. Tests build objects with the
 * shared helpers, advance them by whole frames or, to count steps, by direct calls to the world,
 * and then read transforms, bodies and queries. Some changes are queried or flushed at once with
 * no frame between, so those tests rely on pending changes being taken up at that moment. A
 * recording component listens for collisions and triggers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/physics/collision.h"
#include "physics_fixture.h"

namespace pelloran::test {
namespace {

/// Writes down what it is told, for the contact tests.
class ContactLog : public Component {
 public:
  // Names and tags are copied as strings, so an entry can still be read after the other object has
  // been destroyed.
  struct Entry {
    std::string other;
    std::string otherTag;
    bool otherHasBody = false;
    Vec2 ownVelocity{0.0f};
    Vec2 otherVelocity{0.0f};
    Vec2 relative{0.0f};
    bool trigger = false;
  };
  std::vector<Entry> entries;
  bool destroyOther = false;
  void onCollisionEnter(const Collision& c) override {
    entries.push_back({c.gameObject->name(), c.gameObject->tag(), c.rigidbody != nullptr, c.ownVelocity,
                       c.otherVelocity, c.relativeVelocity, false});
    // Comes after the entry is written, which still needs the other object's name and tag.
    if (destroyOther) engine().destroy(*c.gameObject);
  }
  void onTriggerEnter(const Collider& other) override {
    // A trigger callback passes a collider and no speeds, so the three velocities stay zero.
    entries.push_back({other.gameObject().name(), other.gameObject().tag(), other.attachedRigidbody() != nullptr, {}, {}, {}, true});
    if (destroyOther) engine().destroy(other.gameObject());
  }
};

/// Steps until the ball, having bounced, rests on the ground; returns the step count (-1: never).
int stepsToRest(Engine& engine) {
  GameObject* b = engine.find("Ball");
  auto* rb = b->getComponent<Rigidbody2D>();
  bool bounced = false;
  for (int step = 1; step <= 1000; ++step) {
    // Drives the world directly, step first and contacts after, so the result counts physics steps
    // and does not depend on how frames divide into steps.
    engine.physics().step(0.02f);
    engine.physics().dispatchContacts();
    // Upward speed can only come from the ground here, so it marks a real bounce.
    if (rb->velocity().y > 0.5f) bounced = true;
    const Vec2 v = rb->velocity();
    const bool onGround = b->transform().position2D().y < 0.5f + 0.05f;
    // The squared speed limit 0.09 means 0.3 units per second. The height test is needed as well,
    // because at the top of a bounce the ball is just as slow while still in the air.
    if (bounced && onGround && glm::dot(v, v) < 0.09f) return step;
  }
  return -1;
}

TEST_F(PhysicsTest, BallDroppedOnGroundBouncesAndRestsInTheSameNumberOfSteps) {
  ground();
  GameObject& b = ball(Vec2(0.0f, 5.0f));
  b.getComponent<CircleCollider2D>()->bounciness = 0.5f;
  b.getComponent<CircleCollider2D>()->markChanged();
  const int steps = stepsToRest(engine);
  ASSERT_GT(steps, 0) << "never came to rest";
  // 400 steps of 0.02 s are 8 seconds of simulated time.
  EXPECT_LT(steps, 400);
  EXPECT_NEAR(b.transform().position2D().y, 0.5f, 0.05f) << "rests on the ground";

  // The second world has its own data directory and gets the same ball and ground from scene text,
  // not from component calls. Equal step counts show that both ways of building lead to the same
  // motion.
  const testing::TempDir againData;
  Engine again(makeConfig(againData));
  again.loadSceneFromText("T", R"({"objects": [
    {"name": "Ground", "tag": "ground", "components": [{"type": "EdgeCollider2D", "points": [[-50, 0], [50, 0]]}]},
    {"name": "Ball", "position": [0, 5], "components": [{"type": "Rigidbody2D"},
      {"type": "CircleCollider2D", "radius": 0.5, "bounciness": 0.5}]}]})", "t.json");
  EXPECT_EQ(stepsToRest(again), steps) << "a scene-file world steps the same";
}

TEST_F(PhysicsTest, RestingStackFallsAsleepAndKeepingItsTransformsInStepDoesNotWakeIt) {
  ground();
  std::vector<Rigidbody2D*> stack;
  // Centres at 0.4, 1.2, 2.0 and 2.8 with a height of 0.8 make the boxes touch without
  // overlapping, so the stack has little to settle.
  for (int i = 0; i < 4; ++i) stack.push_back(box(Vec2(3.0f, 0.4f + 0.8f * static_cast<float>(i)), Vec2(0.4f, 0.8f))
                                                   .getComponent<Rigidbody2D>());
  frames(90);  // 1.5 s: the stack settles and sleeps after half a second at rest
  for (Rigidbody2D* rb : stack) EXPECT_FALSE(rb->isAwake()) << rb->position().y;
  const Vec2 top = stack.back()->position();
  frames(120);
  for (Rigidbody2D* rb : stack) EXPECT_FALSE(rb->isAwake()) << "woken by the transform sync";
  // Compared exactly: two more seconds of frames must not shift a sleeping body at all.
  EXPECT_EQ(stack.back()->position(), top);
  // Moving an object from code still wakes its body.
  stack.back()->transform().setLocalPosition(Vec3(top + Vec2(0.0f, 0.5f), 0.0f));
  frames(3);
  EXPECT_TRUE(stack.back()->isAwake());
  EXPECT_LT(stack.back()->position().y, top.y + 0.5f) << "falls back";
}

TEST_F(PhysicsTest, DynamicBodyMovesItsObjectAndGravityScaleAndWorldGravityApply) {
  GameObject& falling = box(Vec2(0.0f, 10.0f), Vec2(1.0f));
  GameObject& hanging = box(Vec2(5.0f, 10.0f), Vec2(1.0f), "Hanging");
  hanging.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  // Half a second of fall is about 1.23 units, from 10 to about 8.8, hence the limit of 9.
  frames(30);
  EXPECT_LT(falling.transform().position2D().y, 9.0f);
  EXPECT_FLOAT_EQ(hanging.transform().position2D().y, 10.0f);

  engine.physics().setGravity(Vec2(0.0f, 9.81f));
  const float y = falling.transform().position2D().y;
  // Stops the fall first. With the 4.9 units per second gained so far, the body would still end up
  // lower after the next half second, even with gravity pointing up.
  falling.getComponent<Rigidbody2D>()->setVelocity(Vec2(0.0f));
  frames(30);
  EXPECT_GT(falling.transform().position2D().y, y) << "gravity turned upward";
}

TEST_F(PhysicsTest, KinematicBodyAndStaticColliderFollowTheirTransforms) {
  GameObject& plank = box(Vec2(0.0f, 0.0f), Vec2(4.0f, 0.5f), "Plank");
  plank.getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  GameObject& wall = engine.createObject("Wall");
  wall.addComponent<BoxCollider2D>().size = Vec2(1.0f, 4.0f);
  frames(5);
  EXPECT_FLOAT_EQ(plank.transform().position2D().y, 0.0f) << "kinematic bodies ignore gravity";

  plank.transform().setLocalPosition(Vec3(3.0f, 2.0f, 0.0f));
  wall.transform().setLocalPosition(Vec3(-6.0f, 0.0f, 0.0f));
  // Two frames are sure to contain a physics step, since a single frame may have none.
  frames(2);
  // The plank now covers x 1 to 5 and y 1.75 to 2.25, and the wall x -6.5 to -5.5 and y -2 to 2.
  // The origin, where both started, must be empty.
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(4.5f, 2.0f)), plank.getComponent<Collider>());
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(0.0f, 0.0f)), nullptr);
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(-6.0f, 1.5f)), wall.getComponent<Collider>());

  // A body parented to a moving object is carried along.
  GameObject& bottle = box(Vec2(3.0f, 3.0f), Vec2(0.5f), "bottle");
  // Without gravity, and with its underside at 2.75 clear of the plank's top at 2.25, the bottle
  // can be moved by its parent alone.
  bottle.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  bottle.setParent(&plank);
  frames(1);
  plank.transform().setLocalPosition(Vec3(8.0f, 2.0f, 0.0f));
  frames(2);
  // The plank moves by 5, so 3 + 5 = 8 also shows that parenting kept the bottle's place in the
  // world.
  EXPECT_NEAR(bottle.transform().position2D().x, 8.0f, 1e-3f);
  EXPECT_NEAR(bottle.getComponent<Rigidbody2D>()->position().x, 8.0f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatingOrDestroyingAnObjectRemovesItsBodies) {
  GameObject& a = ball(Vec2(0.0f, 0.0f));
  GameObject& b = box(Vec2(3.0f, 0.0f), Vec2(1.0f));
  frames(1);
  const int before = engine.physics().bodyCount();
  a.setActive(false);
  // Checked with no frame in between: switching an object off removes its body at once, while the
  // destroyed box below is counted after a frame.
  EXPECT_EQ(engine.physics().bodyCount(), before - 1);
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(0.0f, 0.0f)), nullptr);
  a.setActive(true);
  // Asks at the ball's current place, as it may have fallen a little in the first frame.
  EXPECT_NE(engine.physics().overlapPoint(a.transform().position2D()), nullptr);
  engine.destroy(b);
  frames(1);
  EXPECT_EQ(engine.physics().bodyCount(), before - 1);
}

TEST_F(PhysicsTest, ColliderNamesTheBodyItMovesWithBeforeAndAfterEachRebuild) {
  GameObject& cart = engine.createObject("Cart");
  GameObject& plank = engine.createObject("Plank", &cart);
  auto& collider = plank.addComponent<BoxCollider2D>();
  collider.size = Vec2(2.0f, 0.2f);
  // Asks twice for each state, before and after flush, so the answer may not depend on whether the
  // collider has been rebuilt yet.
  auto expectBody = [&](const Rigidbody2D* expected, const char* state) {
    EXPECT_EQ(collider.attachedRigidbody(), expected) << state << ", rebuild pending";
    engine.physics().flush();
    EXPECT_EQ(collider.attachedRigidbody(), expected) << state << ", built";
  };
  expectBody(nullptr, "no body anywhere");
  auto& cartBody = cart.addComponent<Rigidbody2D>();
  expectBody(&cartBody, "body on the parent");
  auto& plankBody = plank.addComponent<Rigidbody2D>();
  expectBody(&plankBody, "body on its own object too");
  // Switching off the nearer body hands the collider to the next enabled one up the parent chain,
  // and to none when there is no other.
  plankBody.setEnabled(false);
  expectBody(&cartBody, "own body disabled");
  cartBody.setEnabled(false);
  expectBody(nullptr, "both disabled");
  cartBody.setEnabled(true);
  expectBody(&cartBody, "parent's enabled again");
}

TEST_F(PhysicsTest, ColliderScalesWithTheObjectAndPointQueryHonoursRadiusAndEnabledFlag) {
  GameObject& b = ball(Vec2(0.0f, 0.0f), 4.5f);
  // Kinematic, so gravity does not move the circle away from the points asked about.
  b.getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  b.transform().setLocalScale(Vec3(0.4f));
  auto* circle = b.getComponent<CircleCollider2D>();
  circle->markChanged();
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(1.7f, 0.0f)), circle) << "world radius 4.5 × 0.4 = 1.8";
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(1.9f, 0.0f)), nullptr);
  EXPECT_TRUE(circle->overlapPoint(Vec2(0.0f, 1.7f)));

  circle->setRadius(0.0f);
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(0.0f, 0.0f)), nullptr) << "radius 0 holds nothing";
  // Gives the circle its size back, so the next miss is due to the enabled flag and not to the
  // zero radius.
  circle->setRadius(4.5f);
  circle->setEnabled(false);
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(0.0f, 0.0f)), nullptr) << "switched off";
  circle->setEnabled(true);
  EXPECT_EQ(engine.physics().overlapPoint(Vec2(0.0f, 0.0f)), circle);
}

TEST_F(PhysicsTest, BadShapesAreLoggedAndSkipped) {
  // Each outline is unusable in its own way: too many corners, no area, a dent at (1, 0.2), or too
  // few corners.
  struct Case {
    const char* what;
    std::vector<Vec2> points;
  } cases[] = {
      {"nine points", {{0, 0}, {1, 0}, {2, 0.1f}, {3, 0.3f}, {4, 1}, {3, 2}, {2, 2.5f}, {1, 2.5f}, {0, 2}}},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}},
      {"zero area", {{0, 0}, {0, 0}, {0, 0}}},
      {"concave", {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}},
      {"two points", {{0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a message from an earlier shape cannot satisfy this one's check.
    engine.log().clear();
    GameObject& o = engine.createObject(c.what);
    o.addComponent<Rigidbody2D>();
    o.addComponent<PolygonCollider2D>().points = c.points;
    // Builds the pending collider now, which is when the shape is judged and the message logged.
    engine.physics().flush();
    EXPECT_TRUE(engine.log().contains("collider skipped")) << c.what;
  }
  GameObject& o = engine.createObject("fine");
  // Stands 20 units away from the bad shapes. The unit square covers x 20 to 21, so the point
  // asked about is its middle.
  o.transform().setLocalPosition(Vec3(20.0f, 0.0f, 0.0f));
  o.addComponent<PolygonCollider2D>().points = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise is fine
  EXPECT_NE(engine.physics().overlapPoint(Vec2(20.5f, 0.5f)), nullptr);
}

TEST_F(PhysicsTest, ContactReachesBothSidesOnceWithTheSpeedsAtImpact) {
  TypeRegistry::ensure<ContactLog>();
  GameObject& g = ground();
  auto& groundLog = g.addComponent<ContactLog>();
  GameObject& b = ball(Vec2(0.0f, 3.0f));
  auto& ballLog = b.addComponent<ContactLog>();
  float lastSpeed = 0.0f;
  for (int i = 0; i < 60 && ballLog.entries.empty(); ++i) {
    // Read before each frame, so after the loop it holds the speed from before the frame that made
    // contact.
    lastSpeed = b.getComponent<Rigidbody2D>()->velocity().y;
    engine.runFrame();
  }
  ASSERT_EQ(ballLog.entries.size(), 1u);
  ASSERT_EQ(groundLog.entries.size(), 1u);
  const auto& hit = ballLog.entries[0];
  EXPECT_EQ(hit.other, "Ground");
  EXPECT_EQ(hit.otherTag, "ground");
  EXPECT_FALSE(hit.otherHasBody);
  EXPECT_LT(hit.ownVelocity.y, lastSpeed + 0.01f) << "speed before the contact was resolved";
  // Falling 2.5 units, from 3 to a centre height of 0.5, gives about 7 units per second. A speed
  // taken after the impact was resolved would be near zero and fail this.
  EXPECT_LT(hit.ownVelocity.y, -5.0f);
  EXPECT_EQ(hit.otherVelocity, Vec2(0.0f));
  EXPECT_EQ(groundLog.entries[0].other, "Ball");
  EXPECT_TRUE(groundLog.entries[0].otherHasBody);
  EXPECT_EQ(groundLog.entries[0].otherVelocity, hit.ownVelocity);
  // For the ground, which does not move, the relative velocity is the ball's own, so it points
  // from the other object towards the receiver.
  EXPECT_EQ(groundLog.entries[0].relative, hit.ownVelocity);
  frames(60);
  EXPECT_EQ(ballLog.entries.size(), 1u) << "resting contact is not reported again";
}

TEST_F(PhysicsTest, TriggerEntryReachesBothSidesAndDestroyingFromCallbacksIsSafe) {
  TypeRegistry::ensure<ContactLog>();
  GameObject& zone = engine.createObject("KillZone");
  auto& box2 = zone.addComponent<BoxCollider2D>();
  box2.size = Vec2(20.0f, 2.0f);
  box2.isTrigger = true;
  auto& zoneLog = zone.addComponent<ContactLog>();
  zoneLog.destroyOther = true;
  std::vector<GameObject*> balls;
  for (int i = 0; i < 5; ++i) {
    // The centres are 2 apart and the balls 1 wide, so they do not touch one another. They start
    // at the same height and reach the zone's top at y 1 together, so several objects are
    // destroyed during one round of callbacks.
    GameObject& b = ball(Vec2(-4.0f + 2.0f * static_cast<float>(i), 3.0f), 0.5f, "Bird");
    b.setTag("Bird");
    balls.push_back(&b);
  }
  // One ball listens too, so a receiver of the callback is itself among the destroyed. Its entries
  // are not read afterwards, because the component goes with its object.
  auto& firstLog = balls[0]->addComponent<ContactLog>();
  frames(60);
  ASSERT_EQ(zoneLog.entries.size(), 5u);
  for (const auto& e : zoneLog.entries) {
    EXPECT_TRUE(e.trigger);
    EXPECT_EQ(e.otherTag, "Bird");
  }
  EXPECT_TRUE(engine.findObjectsWithTag("Bird").empty()) << "every ball removed from the callback";
  // What remains is the zone, whose collider counts as a body although it has no Rigidbody2D.
  EXPECT_EQ(engine.physics().bodyCount(), 1);
  (void)firstLog;
}

TEST_F(PhysicsTest, DebugViewDrawsCollidersAndContacts) {
  ground();
  // At 0.45 with a radius of 0.5 the ball starts 0.05 deep in the ground, so there is a contact to
  // draw from the first step.
  ball(Vec2(0.0f, 0.45f));
  EXPECT_FALSE(engine.physics().debugDrawEnabled());
  // The view is switched on by a key event, as a player would do it; the key's code travels in the
  // event's float value.
  engine.input().inject({InputEvent::Kind::Key, Vec2(0.0f), 0, static_cast<float>(EngineKey::DebugPhysics)});
  frames(3);
  EXPECT_TRUE(engine.physics().debugDrawEnabled());
  const std::vector<DebugLine> lines = engine.physics().debugLines();
  int points = 0;
  // A contact is drawn as a line of zero length, so equal ends pick it out; the comparison adds 1
  // or 0.
  for (const DebugLine& l : lines) points += l.from == l.to;
  EXPECT_GE(lines.size(), 18u) << "a ground edge and a circle";
  EXPECT_GE(points, 1) << "the contact point";
}

}  // namespace
}  // namespace pelloran::test
