/*
 * Follows breaking from plain geometry up to simulated bodies. fracturePolygon and
 * fragmentPieceCount are checked first without an engine, then Explodable replaces a whole object
 * by tagged fragments, and ExplosionForce pushes bodies apart. The engine tests call explode or
 * doExplosion and then run at least one frame before they look at the result, since removal and
 * motion show up there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/explodable.h"
#include "engine/physics/explosion_force.h"
#include "engine/physics/polygon_fracture.h"
#include "engine/physics/shape_check.h"
#include "engine/physics/sprite_fragment.h"
#include "physics_fixture.h"

namespace pelloran::test {
namespace {

// Adds up the world area of the pieces. Collider points are in local space, so the area is
// multiplied by the object's scale; rotation does not change it. A piece without a
// PolygonCollider2D is a precondition broken, as the pointer is used unchecked.
float totalArea(const std::vector<GameObject*>& pieces) {
  float area = 0.0f;
  for (GameObject* p : pieces) {
    std::vector<Vec2> pts = p->getComponent<PolygonCollider2D>()->points;
    const Vec3 s = p->transform().lossyScale();
    area += polygonArea(pts) * s.x * s.y;
  }
  return area;
}

TEST(PolygonFracture, PiecesAreConvexFitTheVertexLimitAndTileTheOutline) {
  std::vector<Vec2> circle;
  // 0.3927 is 2π / 16 rounded, so the sixteen corners go once round a circle of radius 2.
  for (int i = 0; i < 16; ++i) circle.push_back(2.0f * Vec2(std::cos(i * 0.3927f), std::sin(i * 0.3927f)));
  const std::vector<Vec2> box{{-0.3f, -1.0f}, {0.3f, -1.0f}, {0.3f, 1.0f}, {-0.3f, 1.0f}};
  for (const auto& outline : {circle, box})
    for (int count : {1, 4, 10, 25}) {
      const auto pieces = fracturePolygon(outline, count, 42u);
      // For a request of 25 no more than 10 pieces are demanded; for smaller requests, at least
      // the number asked for.
      EXPECT_GE(static_cast<int>(pieces.size()), std::min(count, 10)) << count;
      float area = 0.0f;
      for (auto piece : pieces) {
        EXPECT_EQ(checkConvexPolygon(piece), "") << "piece of " << count;
        area += polygonArea(piece);
      }
      // The pieces may neither leave gaps nor overlap: their areas add up to the outline's within
      // one percent. The absolute value makes the check independent of which way round the outline
      // runs.
      EXPECT_NEAR(area, std::fabs(polygonArea(outline)), 0.01f * std::fabs(polygonArea(outline)));
      EXPECT_EQ(fracturePolygon(outline, count, 42u), pieces) << "deterministic";
    }
}

TEST(PolygonFracture, SmallSpritesGetFewerPiecesButStillBreak) {
  struct Case {
    float area;
    int requested;
    int expected;
  };
  // A small area lowers the count, down to 2 for 0.01, but a request for 1 stays 1. A large area
  // returns the request itself. 0.27 is 0.3 × 0.9, the bottle of the next test.
  for (const Case& c : {Case{0.27f, 10, 4}, Case{0.47f, 8, 7}, Case{0.01f, 10, 2}, Case{5.0f, 10, 10}, Case{0.01f, 1, 1}})
    EXPECT_EQ(fragmentPieceCount(c.area, c.requested), c.expected) << c.area << " / " << c.requested;
}

TEST_F(PhysicsTest, ShatteredBottleOnABlockSettlesAndTheWholePileFallsAsleep) {
  ground();
  // The block reaches from 0 to 0.8 and the bottle from 0.8 to 1.7, so the two start in contact
  // and nothing has to drop first.
  GameObject& block = box(Vec2(0.0f, 0.4f), Vec2(0.4f, 0.8f), "Block");
  GameObject& bottle = box(Vec2(0.0f, 1.25f), Vec2(0.3f, 0.9f), "bottle");
  bottle.addComponent<Explodable>().fragmentCount = 10;
  frames(2);
  bottle.getComponent<Explodable>()->explode();
  frames(1);
  const std::vector<GameObject*> pieces = engine.findObjectsWithTag("pig");
  ASSERT_EQ(pieces.size(), 4u) << "a 0.3 x 0.9 sprite makes 4 pieces, not 10 slivers";
  // Five seconds at 60 frames each. Pieces that kept jostling would hold one another and the block
  // awake.
  frames(5 * 60);
  EXPECT_FALSE(block.getComponent<Rigidbody2D>()->isAwake());
  for (GameObject* p : pieces) EXPECT_FALSE(p->getComponent<Rigidbody2D>()->isAwake()) << p->transform().position2D().x;
}

TEST_F(PhysicsTest, ExplodeReplacesTheObjectByPigFragmentsThatKeepItsAreaAndVelocity) {
  GameObject& bottle = box(Vec2(2.0f, 3.0f), Vec2(1.0f, 3.0f), "bottle");
  // Differs from the fragments' tag in case alone, so the two searches below tell the original
  // from its pieces.
  bottle.setTag("Pig");
  bottle.transform().setLocalScale(Vec3(0.5f, 0.5f, 1.0f));
  bottle.transform().setLocalRotation(rotationZ(30.0f));
  // Without gravity the pieces keep the velocity they inherit through the frame that follows.
  bottle.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  bottle.getComponent<Rigidbody2D>()->setVelocity(Vec2(3.0f, 1.0f));
  auto& explodable = bottle.addComponent<Explodable>();
  // The plain reference dangles once the object is removed; the handle turns false instead and can
  // still be asked.
  Ref<Explodable> handle(explodable);
  explodable.explode();
  frames(1);
  EXPECT_FALSE(handle) << "the shattered object is removed";
  EXPECT_TRUE(engine.findObjectsWithTag("Pig").empty());
  const std::vector<GameObject*> pieces = engine.findObjectsWithTag("pig");
  ASSERT_GE(pieces.size(), 10u);
  // 1 × 3 × 0.5 × 0.5 = 0.75, with one percent allowed.
  EXPECT_NEAR(totalArea(pieces), 0.75f, 0.0075f) << "1 × 3 at scale 0.5";
  for (GameObject* p : pieces) {
    ASSERT_NE(p->getComponent<SpriteFragment>(), nullptr);
    const auto& drawing = *p->getComponent<SpriteFragment>();
    EXPECT_EQ(drawing.points.size(), drawing.uvs.size());
    for (Vec2 uv : drawing.uvs) {
      EXPECT_GE(uv.x, -1e-4f);
      EXPECT_LE(uv.y, 1.0f + 1e-4f);
    }
    EXPECT_NEAR(p->getComponent<Rigidbody2D>()->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(p->transform().angleZDegrees(), 30.0f, 1e-3f);
  }
  // The handle's object is already gone here, yet its fragments must still be found through it.
  Explodable::deleteFragments(engine, handle);
  frames(1);
  EXPECT_TRUE(engine.findObjectsWithTag("pig").empty());
  Explodable::deleteFragments(engine, handle);  // again: nothing left, nothing happens
  frames(1);
}

TEST_F(PhysicsTest, ExplosionPushesNearBodiesAwayAndLeavesFarOnesStill) {
  GameObject& left = box(Vec2(-1.0f, 0.0f), Vec2(0.5f), "Left");
  GameObject& right = box(Vec2(1.5f, 0.0f), Vec2(0.5f), "Right");
  GameObject& far = box(Vec2(20.0f, 0.0f), Vec2(0.5f), "Far");
  // Gravity is off, so all motion measured below comes from the blast.
  for (GameObject* o : {&left, &right, &far}) o->getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  GameObject& blastObject = engine.createObject("Blast");
  auto& blast = blastObject.addComponent<ExplosionForce>();
  blast.force = 100.0f;
  blast.radius = 5.0f;
  blast.upliftModifier = 0.5f;
  // The blast is at the origin: the bodies lie 1 and 1.5 units away, and the third at 20 is well
  // outside the radius of 5.
  blast.doExplosion(Vec3(0.0f, 0.0f, 0.0f));
  frames(3);
  EXPECT_LT(left.getComponent<Rigidbody2D>()->velocity().x, -0.1f);
  EXPECT_GT(right.getComponent<Rigidbody2D>()->velocity().x, 0.1f);
  EXPECT_GT(right.getComponent<Rigidbody2D>()->velocity().y, 0.0f) << "lifted";
  // The left body flies toward negative x, so its speed is negated before the two are compared.
  EXPECT_GT(-left.getComponent<Rigidbody2D>()->velocity().x, right.getComponent<Rigidbody2D>()->velocity().x)
      << "nearer is pushed harder";
  EXPECT_EQ(far.getComponent<Rigidbody2D>()->velocity(), Vec2(0.0f));
  EXPECT_FLOAT_EQ(far.transform().position2D().x, 20.0f);
}

}  // namespace
}  // namespace pelloran::test
