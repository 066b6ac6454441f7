#include <string>
#include <vector>

#include "targets_fixture.h"

namespace pelloran::test {
namespace {

TEST_F(ActorsTest, KillZoneRemovesBallsBottlesAndBlocksAndLetsTheRestThrough) {
  load(R"({"objects": [{"template": "KillZone", "position": [0, -3]},
    {"template": "bottles/bottle_green", "name": "bottle", "position": [4, 0]}]})");
  Global::target = 1;
  const Ref<GameObject> ball(body("ball", "Bird", Vec2(0.0f, 0.0f), Vec2(0.0f, -6.0f)));
  const Ref<GameObject> bottle(object("bottle"));
  const Ref<GameObject> block(body("block", "Brick", Vec2(-4.0f, 0.0f), Vec2(0.0f, -6.0f)));
  const Ref<GameObject> fragment(body("fragment", "pig", Vec2(8.0f, 0.0f), Vec2(0.0f, -6.0f)));
  const Ref<GameObject> rock(body("rock", "Untagged", Vec2(-8.0f, 0.0f), Vec2(0.0f, -6.0f)));
  // The zone's top edge is at y = -2: the ball's edge reaches it after (2 - 0.2) / 6 s.
  engine.seconds(0.25f);
  EXPECT_TRUE(ball) << "not yet in the zone";
  engine.seconds(0.1f);
  EXPECT_FALSE(ball) << "removed as it enters";
  EXPECT_FALSE(block);
  engine.seconds(1.0f);
  EXPECT_FALSE(bottle);
  EXPECT_EQ(Global::count, 0) << "a bottle lost to a kill zone is not knocked down";
  ASSERT_TRUE(fragment);
  ASSERT_TRUE(rock);
  EXPECT_LT(fragment->transform().worldPosition().y, -4.0f) << "fragments fall through";
  EXPECT_LT(rock->transform().worldPosition().y, -4.0f);
}

// Below the ground there is no play: every body crossing the edge goes, whatever its tag, as a
// whole (a body whose collider sits on a child object), so nothing falls for the rest of the level.
TEST_F(ActorsTest, PlayAreaEdgeRemovesEveryBodyThatLeaves) {
  load(R"({"objects": [{"template": "PlayAreaEdge", "position": [0, -3]},
    {"name": "plank", "position": [6, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}],
     "children": [{"name": "shape", "components": [{"type": "BoxCollider2D", "size": [2, 0.3]}]}]}]})");
  const char* tags[] = {"Bird", "Pig", "Brick", "pig", "Untagged"};
  std::vector<Ref<GameObject>> bodies;
  for (int i = 0; i < 5; ++i)
    bodies.emplace_back(body(tags[i], tags[i], Vec2(-8.0f + 3.0f * static_cast<float>(i), 0.0f), Vec2(0.0f, -6.0f)));
  const Ref<GameObject> plank(object("plank"));
  plank->getComponent<Rigidbody2D>()->setVelocity(Vec2(0.0f, -6.0f));
  const Ref<GameObject> still(body("still", "Untagged", Vec2(20.0f, 0.0f), Vec2(0.0f)));
  engine.seconds(1.0f);
  for (const Ref<GameObject>& b : bodies) EXPECT_FALSE(b);
  EXPECT_FALSE(plank);
  EXPECT_TRUE(still) << "what stays in play is left alone";
}

}  // namespace
}  // namespace pelloran::test
