/*
 * Runs small physics scenes to check when blocks and boxes wear down, shatter, vanish, start to
 * fall or get carried. Each test loads a scene from JSON, adds bodies in code, steps the engine by
 * frames or seconds and then reads the objects' state. Objects that may disappear are held in a
 * Ref, which tests false once its object is gone; component pointers taken from such an object
 * must not be used after that.
 */
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/explodable.h"
#include "game/actors/brick.h"
#include "targets_fixture.h"

namespace pelloran::test {
namespace {

const char* const kGroundAndBlast = R"({"objects": [
  {"name": "Ground", "tag": "ground", "components": [{"type": "EdgeCollider2D", "points": [[-50, 0], [50, 0]]}]},
  {"name": "Blast", "components": [{"type": "ExplosionForce"}]}
]})";

// One row: a fresh block is struck `hits` times at `speed`. The health, sound and wear values are
// compared only when the block survives, so in rows with `removed` set they have no effect.
struct HitCase {
  float speed;
  int hits;
  bool removed;
  float healthLeft;
  bool sounds;
  /// The cracks a surviving block shows: 0 none, 1 past a third of its hit points lost, 2 past two thirds.
  int wearStage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in HitCase's namespace.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.hits << " hit(s) at speed " << c.speed; }

class BrickDamageTest : public ActorsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BrickDamageTest, StrikersSpeedWearsDownHitPoints) {
  const HitCase row = GetParam();
  soundOn();
  load(R"({"objects": [{"name": "Block", "tag": "Brick", "position": [0, 5], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 1], "density": 50},
      {"type": "AudioSource", "clip": "block_hit.wav", "playOnAwake": false}, {"type": "Brick"}]}]})");
  engine.frames(1);
  const Ref<GameObject> block(object("Block"));
  Brick* brick = block->getComponent<Brick>();
  AudioSource* hitSound = block->getComponent<AudioSource>();
  bool sounded = false;
  for (int i = 0; i < row.hits && block; ++i) {
    const float before = brick->health;
    // Measured from where the block is now: without gravity or ground, an earlier hit may have
    // moved it.
    const Vec2 from = Vec2(block->transform().worldPosition()) - Vec2(1.5f, 0.0f);
    GameObject& ball = body("ball", "Bird", from, Vec2(row.speed, 0.0f), 0.4f);
    // Waits for the health to change, for at most 120 frames. `block` is tested before `brick`
    // because the hit may remove the object that owns the component.
    for (int f = 0; f < 120 && block && brick->health == before; ++f) engine.frames(1);
    // Asked right after the hit, before the clip can run out. A hit that removes the block is not
    // recorded, as its AudioSource goes with it.
    sounded = sounded || (block && hitSound->isPlaying());
    // The ball goes before the next one is made, so that it cannot strike twice and spoil the
    // count.
    engine->destroy(ball);
    engine.frames(1);
  }
  EXPECT_EQ(!block, row.removed);
  if (block) {
    EXPECT_NEAR(brick->health, row.healthLeft, 1e-3f);
    EXPECT_EQ(sounded, row.sounds);
    EXPECT_EQ(brick->wearStage(), row.wearStage);
  }
}

// The rows expect a loss of ten times the speed from 70 hit points. Speed 4 costs 40 and leaves
// 30; a second such hit exceeds that and removes the block. 40 of 70 lost lies between one and two
// thirds, hence stage 1, while 10 of 70 stays at stage 0.
INSTANTIATE_TEST_SUITE_P(Rows, BrickDamageTest,
                         ::testing::Values(HitCase{6.9f, 1, false, 1.0f, true, 2},   // 69 of 70
                                           HitCase{7.0f, 1, true, 0.0f, true, 0},    // exactly 70
                                           HitCase{4.0f, 1, false, 30.0f, true, 1},  // damage adds up…
                                           HitCase{4.0f, 2, true, 0.0f, true, 0},    // …to removal
                                           HitCase{1.0f, 1, false, 60.0f, false, 0}));  // silent, not free

TEST_F(ActorsTest, BrickFallingOnStaticGroundTakesNoDamage) {
  load(kGroundAndBlast);
  GameObject& block = engine->createObject("Block");
  block.transform().setLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
  block.addComponent<Rigidbody2D>();
  block.addComponent<BoxCollider2D>().size = Vec2(1.0f);
  Brick& brick = block.addComponent<Brick>();
  bool landed = false;
  block.addComponent<ContactProbe>().onContact = [&](const Collision& c) { landed = landed || c.gameObject->compareTag("ground"); };
  engine.seconds(2.0f);
  // Full health would also be found on a block that never touched the ground, so the landing is
  // proved first.
  ASSERT_TRUE(landed);
  EXPECT_FLOAT_EQ(brick.health, 70.0f);
}

TEST_F(ActorsTest, BreakBrickShattersHalfASecondAfterABallButNotForOtherHits) {
  load(kGroundAndBlast);
  // Builds a unit block whose centre at y = 0.5 puts its underside right on the ground, so it
  // starts at rest.
  auto block = [&](const char* name, float x, const char* behaviour) -> GameObject& {
    GameObject& b = engine->createObject(name);
    b.setTag("Brick");
    b.transform().setLocalPosition(Vec3(x, 0.5f, 0.0f));
    b.addComponent<Rigidbody2D>();
    b.addComponent<BoxCollider2D>().size = Vec2(1.0f);
    b.addComponent<Explodable>();
    b.addComponentByName(behaviour);
    return b;
  };
  const Ref<GameObject> byBall(block("byBall", 0.0f, "BreakBrick"));
  const Ref<GameObject> byRock(block("byRock", 10.0f, "BreakBrick"));
  // Nothing hands this one its fracture component, so it stays whole.
  const Ref<GameObject> plank(block("plank", 20.0f, "BrickBreak"));
  engine.frames(2);
  // Every striker starts 1.5 to the left of its block at the same speed, so the first two cases
  // differ only in the striker's tag.
  body("ball", "Bird", Vec2(-1.5f, 0.5f), Vec2(6.0f, 0.0f));
  body("rock", "Untagged", Vec2(8.5f, 0.5f), Vec2(6.0f, 0.0f));
  body("falling block", "Brick", Vec2(18.5f, 0.5f), Vec2(6.0f, 0.0f));
  float hitAt = -1.0f;
  while (byBall && engine->time().time < 3.0f) {
    engine.frames(1);
    // The block rests until the ball pushes it, so its first sideways speed marks the hit. `hitAt`
    // is tested first: once it is set, the block is no longer read, even in the frame that removes
    // it.
    if (hitAt < 0.0f && std::abs(byBall->getComponent<Rigidbody2D>()->velocity().x) > 0.1f) hitAt = engine->time().time;
  }
  ASSERT_FALSE(byBall);
  EXPECT_NEAR(engine->time().time - hitAt, 0.5f, 0.06f);
  // No body made here carries the lower-case tag "pig", so the objects found are the fragments.
  EXPECT_GE(engine->findObjectsWithTag("pig").size(), 10u);
  EXPECT_TRUE(Global::brokenBotList.empty()) << "a block's fragments stay until the scene ends";
  // Gives the other two blocks well over the half second in which a shattering would show.
  engine.seconds(1.0f);
  EXPECT_TRUE(byRock);
  EXPECT_TRUE(plank);
}

TEST_F(ActorsTest, BoxDestroyRemovesTheBoxTwoSecondsAfterItLands) {
  load(kGroundAndBlast);
  GameObject& box = engine->createObject("Box");
  // The underside starts 0.02 above the ground, so the box lands almost at once.
  box.transform().setLocalPosition(Vec3(0.0f, 0.52f, 0.0f));
  box.addComponent<Rigidbody2D>();
  box.addComponent<BoxCollider2D>().size = Vec2(1.0f);
  box.addComponentByName("BoxDestroy");
  const Ref<GameObject> ref(box);
  float landedAt = -1.0f;
  box.addComponent<ContactProbe>().onContact = [&](const Collision& c) {
    // Keeps the first contact only; a later one after a bounce would shift the start of the two
    // seconds.
    if (landedAt < 0.0f && c.gameObject->compareTag("ground")) landedAt = engine->time().time;
  };
  while (ref && engine->time().time < 5.0f) engine.frames(1);
  ASSERT_GE(landedAt, 0.0f);
  EXPECT_NEAR(engine->time().time - landedAt, 2.0f, 0.05f);
}

/// A `boxFall` script and its seven boxes, box1 … box7, hanging side by side.
std::string sevenHangingBoxes() {
  // Each box begins with a comma because it follows the Script object in the array. Box k hangs at
  // x = 2k, so box3 is at x = 6.
  std::string boxes;
  for (int k = 1; k <= 7; ++k)
    boxes += R"(,{"name": "box)" + std::to_string(k) + R"(", "position": [)" + std::to_string(2 * k) +
             R"(, 5], "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]})";
  return R"({"objects": [{"name": "Script", "components": [{"type": "boxFall", "box1": "/box1", "box2": "/box2",
      "box3": "/box3", "box4": "/box4", "box5": "/box5", "box6": "/box6", "box7": "/box7"}]})" +
         boxes + "]}";
}

TEST_F(ActorsTest, BoxFallReleasesSevenHangingBoxesOnItsTimetable) {
  load(sevenHangingBoxes());
  const std::array<float, 7> releases{3.5f, 8.0f, 12.0f, 16.0f, 20.0f, 24.0f, 28.0f};
  auto released = [&] {
    int n = 0;
    for (int k = 1; k <= 7; ++k)
      if (object("box" + std::to_string(k)).getComponent<Rigidbody2D>()->gravityScale() == 1.0f) ++n;
    return n;
  };
  engine.frames(1);
  const float start = engine->time().time;
  for (std::size_t k = 0; k < releases.size(); ++k) {
    // Steps to a time counted from `start`, so rounding to whole frames does not add up over the
    // releases. After the check at 3.6 s, for example, the next run lasts 4.3 s and ends at 7.9 s,
    // just before box2's release at 8 s.
    engine.seconds(start + releases[k] - 0.1f - engine->time().time);
    EXPECT_EQ(released(), static_cast<int>(k)) << "just before " << releases[k] << " s";
    engine.seconds(0.2f);
    EXPECT_EQ(released(), static_cast<int>(k) + 1) << "just after " << releases[k] << " s";
  }
  EXPECT_LT(object("box1").transform().worldPosition().y, 0.0f) << "a released box falls";
}

TEST_F(ActorsTest, BoxFallGoesOnReleasingTheLaterBoxesWhenAnEarlierOneIsGone) {
  load(sevenHangingBoxes());
  engine.seconds(4.0f);
  // A released box is removed, as a BoxDestroy box is two seconds after it lands.
  engine->destroy(object("box1"));
  // Brings the run to about 8.2 s, just past box2's release at 8 s, with box1 gone since about 4
  // s.
  engine.seconds(4.2f);
  EXPECT_EQ(object("box2").getComponent<Rigidbody2D>()->gravityScale(), 1.0f);
}

TEST_F(ActorsTest, CarrierPicksUpOnlyTheFirstObjectNamedExactlyBottle) {
  load(R"({"objects": [{"name": "Carrier", "position": [0, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": 1}, {"type": "BoxCollider2D", "size": [20, 0.4]}, {"type": "OnCollision"}]}]})");
  auto drop = [&](const char* name, float x) -> GameObject& {
    GameObject& b = body(name, "Pig", Vec2(x, 1.0f), Vec2(0.0f, -3.0f), 0.3f);
    return b;
  };
  // The order matters: the lookalike lands while the carrier is still empty, so only its name can
  // keep it from being picked up. Half a second between drops lets each one land before the next,
  // and the 4 units between them keep them apart.
  GameObject& lookalike = drop("bottle 2", -4.0f);
  engine.seconds(0.5f);
  GameObject& first = drop("bottle", 0.0f);
  engine.seconds(0.5f);
  GameObject& second = drop("bottle", 4.0f);
  engine.seconds(0.5f);
  GameObject& carrier = object("Carrier");
  EXPECT_EQ(lookalike.parent(), nullptr);
  EXPECT_EQ(first.parent(), &carrier);
  EXPECT_EQ(second.parent(), nullptr);
}

}  // namespace
}  // namespace pelloran::test
