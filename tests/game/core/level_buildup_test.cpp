// The build-up of a level's structure: one object after another, 0.2 s apart, each with a puff.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/level_buildup.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

// The tolerance of the time checks, as an object can only appear on a frame.
constexpr float kFrame = 1.0f / 60.0f;

/// A root with 20 active descendants (the fourth child has one of its own) and one inactive child.
std::string structureScene() {
  // Piece i stands at x = i and y = 1, so the position of a puff tells which piece it belongs to.
  std::string children;
  for (int i = 1; i <= 19; ++i) {
    children += R"({"name": "Piece )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) + ", 1]";
    if (i == 4) children += R"(, "children": [{"name": "Piece 4b"}])";
    // The comma after each piece, the last one too, is valid because "Hidden" follows the list.
    children += "},";
  }
  return R"({"objects": [
    {"name": "Puff", "active": false},
    {"name": "Structure", "components": [{"type": "LevelBuildup", "effect": "/Puff"}],
     "children": [)" +
         children + R"({"name": "Hidden", "active": false}]}]})";
}

class LevelBuildupTest : public InLevelTest {
 protected:
  void load() {
    // Set by hand, as this small scene has no GameManager.
    Global::currentLevel = 2;
    ASSERT_TRUE(engine->loadSceneFromText("LEVEL2", structureScene(), "structure.json")) << engine->lastSceneError();
  }

  int livePuffs() {
    int n = 0;
    // Counts the copies by name; the "Puff" in the scene itself is inactive and drops out.
    engine->forEachObject([&n](GameObject& o) { n += o.name() == "Puff" && o.activeSelf() ? 1 : 0; });
    return n;
  }
};

TEST_F(LevelBuildupTest, ObjectsAppearOneByOneDepthFirstAndTheLastAfterFourSeconds) {
  load();
  engine.frames(1);
  const float start = engine->time().time;
  LevelBuildup& buildup = *LevelBuildup::Instance;
  ASSERT_EQ(buildup.objs.size(), 21u) << "the root and its 20 active descendants";
  // Index 0 is the root, which this check leaves out; its descendants start hidden.
  for (std::size_t i = 1; i < buildup.objs.size(); ++i) EXPECT_FALSE(buildup.objs[i]->activeSelf());

  std::map<std::string, float> appeared;
  std::vector<std::string> order;
  float builtAt = -1.0f;
  while (engine->time().time - start < 5.0f) {
    engine.frames(1);
    // Only the first sighting of a name is stored, so each object enters the order once, with the
    // time it appeared.
    for (std::size_t i = 1; i < buildup.objs.size(); ++i)
      if (const GameObject* o = buildup.objs[i].get(); o->activeSelf() && !appeared.contains(o->name())) {
        appeared[o->name()] = engine->time().time - start;
        order.push_back(o->name());
      }
    if (buildup.built() && builtAt < 0.0f) builtAt = engine->time().time - start;
  }
  ASSERT_EQ(order.size(), 20u);
  EXPECT_EQ(order[3], "Piece 4");
  EXPECT_EQ(order[4], "Piece 4b") << "depth first";
  EXPECT_EQ(order.back(), "Piece 19");
  // Object n appears at n * 0.2 s. Piece 4b takes the fifth turn, which makes Piece 19 the 20th:
  // 20 * 0.2 = 4.0 s, and the routine ends at 21 * 0.2 = 4.2 s.
  EXPECT_NEAR(appeared["Piece 1"], 0.2f, kFrame);
  EXPECT_NEAR(appeared["Piece 19"], 4.0f, kFrame) << "the 20th descendant";
  EXPECT_NEAR(builtAt, 4.2f, kFrame) << "the routine ends one step after the last object";
  EXPECT_FALSE(engine->find("Structure/Hidden")) << "an object hidden in the scene stays hidden";
}

TEST_F(LevelBuildupTest, EachAppearancePuffsWhereTheObjectIsForTwoSeconds) {
  load();
  engine.frames(1);
  // One frame past the first step and well before the second at 0.4 s, so exactly one puff is
  // alive.
  engine.seconds(0.2f + kFrame);
  std::vector<GameObject*> puffs;
  engine->forEachObject([&puffs](GameObject& o) {
    if (o.name() == "Puff" && o.activeSelf()) puffs.push_back(&o);
  });
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0]->transform().position2D(), Vec2(1.0f, 1.0f)) << "at Piece 1";
  engine.seconds(3.9f);
  // About 4.12 s have passed, so puffs from before 2.12 s are over. Those of 2.2, 2.4 and so on up
  // to 4.0 s remain, which makes ten.
  EXPECT_EQ(livePuffs(), 10) << "only the appearances of the last two seconds still puff";
  // Leads to about 6.6 s, past the end of the last puff, which began at 4.0 s and ends at 6.0 s.
  engine.seconds(2.5f);
  EXPECT_EQ(livePuffs(), 0);
}

}  // namespace
}  // namespace pelloran::testing
