// World values come from a cache kept per transform; every way the chain above an object can
// change must leave them equal to a fresh walk up the chain.
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Reference result built without the cache: each level multiplies the parent's world matrix by the
// local one, in that order, up to an object with no parent.
glm::mat4 walkedWorld(const GameObject& object) {
  const glm::mat4 local = object.transform().localMatrix();
  return object.parent() ? walkedWorld(*object.parent()) * local : local;
}

// Compares the whole subtree, so a descendant left stale by a change above it is caught. Equality
// is exact, so the cached path must multiply in the same order as walkedWorld. The reads may also
// fill caches, which is why SetUp calls it.
void expectWorldIsFresh(const GameObject& object) {
  const glm::mat4 expected = walkedWorld(object);
  const glm::mat4 cached = object.transform().worldMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cached[c][r], expected[c][r]) << object.name() << " [" << c << "][" << r << "]";
  // Column 3 of a glm matrix holds the translation.
  EXPECT_EQ(object.transform().worldPosition(), Vec3(expected[3])) << object.name();
  for (const auto& child : object.children()) expectWorldIsFresh(*child);
}

class TransformCache : public ::testing::Test {
 protected:
  // The engine must stay first: members are initialised in declaration order, and the objects
  // below are created through it, each parent before its child.
  testing::HeadlessEngine engine;
  GameObject& root = engine->createObject("Root");
  GameObject& middle = engine->createObject("Middle", &root);
  GameObject& leaf = engine->createObject("Leaf", &middle);
  GameObject& other = engine->createObject("Other");

  void SetUp() override {
    middle.transform().setLocalPosition(Vec3(2.0f, 1.0f, 0.0f));
    leaf.transform().setLocalPosition(Vec3(0.5f, 3.0f, 0.0f));
    other.transform().setLocalPosition(Vec3(-4.0f, 0.0f, 0.0f));
    other.transform().setAngleZDegrees(30.0f);
    // Read everything once so each case starts from a warm cache.
    expectWorldIsFresh(root);
    expectWorldIsFresh(other);
  }
};

TEST_F(TransformCache, FollowsEveryAncestorThatMoves) {
  root.transform().setLocalPosition(Vec3(10.0f, -2.0f, 0.0f));
  expectWorldIsFresh(root);
  // Nothing is rotated or scaled yet, so the offsets add up: x is 10 + 2 + 0.5 and y is -2 + 1 +
  // 3.
  EXPECT_EQ(leaf.transform().worldPosition(), Vec3(12.5f, 2.0f, 0.0f));
  middle.transform().setAngleZDegrees(90.0f);
  expectWorldIsFresh(root);
  root.transform().setLocalScale(Vec3(2.0f, 2.0f, 1.0f));
  expectWorldIsFresh(root);
  EXPECT_FLOAT_EQ(leaf.transform().lossyScale().x, 2.0f);
  EXPECT_NEAR(leaf.transform().angleZDegrees(), 90.0f, 1e-4f);
}

TEST_F(TransformCache, AChildThatMovesLeavesItsParentAlone) {
  const glm::mat4 before = middle.transform().worldMatrix();
  // A world position has to be turned into a local one: with middle at (2, 1), leaf's local
  // position becomes (-1, 0).
  leaf.transform().setWorldPosition(Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(middle.transform().worldMatrix(), before);
  EXPECT_EQ(leaf.transform().worldPosition(), Vec3(1.0f, 1.0f, 0.0f));
  expectWorldIsFresh(root);
}

TEST_F(TransformCache, ReparentingKeepsOrDropsTheWorldPoseAsAsked) {
  const Vec3 kept = middle.transform().worldPosition();
  // By default the world pose is kept. The new parent is moved and turned by 30 degrees, so the
  // local values must be recomputed, and rounding calls for a tolerance.
  middle.setParent(&other);
  EXPECT_NEAR(middle.transform().worldPosition().x, kept.x, 1e-5f);
  EXPECT_NEAR(middle.transform().worldPosition().y, kept.y, 1e-5f);
  expectWorldIsFresh(other);

  const Vec3 local = middle.transform().localPosition();
  // With false the local values stay and the world pose may jump. Root is still at the origin, so
  // world and local positions coincide.
  middle.setParent(&root, false);
  expectWorldIsFresh(root);
  EXPECT_EQ(middle.transform().worldPosition(), local) << "local values kept under a root at the origin";
  const Vec3 leafBefore = leaf.transform().worldPosition();
  // Moves the former parent: a link left over from it would show up as a changed leaf.
  other.transform().setLocalPosition(Vec3(100.0f, 0.0f, 0.0f));
  expectWorldIsFresh(root);
  EXPECT_EQ(leaf.transform().worldPosition(), leafBefore) << "the old parent no longer moves it";
}

TEST_F(TransformCache, ACopyPlacedUnderAnotherParentFollowsIt) {
  // The copy brings middle's child along, so the checks under other cover a copied leaf as well.
  GameObject& copy = engine->instantiate(middle, &other);
  expectWorldIsFresh(other);
  other.transform().setAngleZDegrees(-45.0f);
  expectWorldIsFresh(other);
  expectWorldIsFresh(root);
  // Both have the same local position, so the difference comes from their parents alone.
  EXPECT_NE(copy.transform().worldPosition(), middle.transform().worldPosition());
}

}  // namespace
}  // namespace pelloran
