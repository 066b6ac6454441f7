// What holds a moving piece, as the player sees it: rotors turn on a hub and a post down to the
// ground, and rails run behind the pieces without crossing one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "game/scenery/rotate.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

/// Opens a level as the game does.
void open(testing::HeadlessEngine& engine, int level) {
  // Statics outlive an engine, so each level begins with a reset. The level number is written
  // after the reset and before the scene loads.
  resetGameStatics();
  registerGameComponents();
  prepareGame(*engine);
  Global::currentLevel = level;
  ASSERT_TRUE(engine->loadSceneNow(levelSceneName(level))) << engine->lastSceneError();
  engine.frames(2);
}

/// Every object of the scene, hidden ones too (the build-up shows the structure later).
std::vector<GameObject*> everything(Engine& engine) {
  std::vector<GameObject*> all;
  // A lambda cannot call itself by name, so it receives itself as `self`. Parents come before
  // their children in the list.
  const auto walk = [&](auto& self, GameObject& object) -> void {
    all.push_back(&object);
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : engine.sceneRoots()) walk(walk, *root);
  return all;
}

/// The pieces and bottles: objects with a moving body and art.
std::vector<GameObject*> pieces(Engine& engine) {
  std::vector<GameObject*> found;
  for (GameObject* object : everything(engine)) {
    const Rigidbody2D* body = object->getComponent<Rigidbody2D>();
    // Kinematic bodies count as well as dynamic ones. The sprite is required because callers use
    // it without checking for null.
    if (body && body->bodyType() != RigidbodyType2D::Static && object->getComponent<SpriteRenderer>())
      found.push_back(object);
  }
  return found;
}

// The highest world-space point of the edge colliders tagged "ground". Without such a collider the
// result stays at -1e9, which no post could match.
float groundTop(Engine& engine) {
  float top = -1e9f;
  for (GameObject* ground : engine.findObjectsWithTag("ground"))
    if (const auto* edge = ground->getComponent<EdgeCollider2D>())
      for (Vec2 p : edge->points) top = std::max(top, ground->transform().transformPoint(Vec3(p, 0.0f)).y);
  return top;
}

/// The box around an object's art as it stands, turned.
WorldRect artOf(GameObject& object) {
  const Vec2 half = 0.5f * object.getComponent<SpriteRenderer>()->worldSize();
  const float angle = glm::radians(object.transform().angleZDegrees());
  const float c = std::abs(std::cos(angle));
  const float s = std::abs(std::sin(angle));
  // Half the width and height of the upright box that encloses the turned art. Art with half size
  // 2 by 0.5 turned by 90 degrees reaches 0.5 by 2; at 45 degrees it reaches about 1.77 both ways.
  // The absolute values above keep the reach positive at every angle.
  const Vec2 reach(c * half.x + s * half.y, s * half.x + c * half.y);
  const Vec2 at = object.transform().position2D();
  return {at - reach, at + reach};
}

TEST(MoverTrack, RotorsTurnOnAHubAndAPostStandingOnTheGround) {
  for (int level : {121, 127, 146, 149}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Each level gets its own engine, so the object pointers gathered below are good for one pass
    // of the loop only.
    testing::HeadlessEngine engine;
    open(engine, level);
    std::vector<GameObject*> rotors;
    // Two component types turn things, and both must be gathered for the list to hold every rotor.
    for (Rotate* r : engine->findObjectsOfType<Rotate>()) rotors.push_back(&r->gameObject());
    for (Rotate2* r : engine->findObjectsOfType<Rotate2>()) rotors.push_back(&r->gameObject());
    ASSERT_FALSE(rotors.empty());
    for (GameObject* rotor : rotors) {
      const int rotorOrder = rotor->getComponent<SpriteRenderer>()->orderInLayer;
      GameObject* hub = nullptr;
      for (const auto& child : rotor->children())
        if (child->name() == "Hub") hub = child.get();
      ASSERT_NE(hub, nullptr) << rotor->name();
      EXPECT_GT(hub->getComponent<SpriteRenderer>()->orderInLayer, rotorOrder) << "the hub shows over its rotor";
      const Vec2 axle = rotor->transform().position2D();
      LineRenderer* post = nullptr;
      // A post carries no link to its rotor, so it is matched by name and by standing at the
      // axle's x. Its points are compared directly with world positions.
      for (GameObject* object : everything(*engine))
        if (auto* line = object->getComponent<LineRenderer>(); line && object->name() == "Post" &&
                                                             std::abs(line->positions.front().x - axle.x) < 1e-4f)
          post = line;
      ASSERT_NE(post, nullptr) << rotor->name();
      ASSERT_EQ(post->positionCount(), 2);
      // The first point is the axle and the second is the foot, straight below it.
      EXPECT_NEAR(post->positions[0].y, axle.y, 1e-4f);
      EXPECT_NEAR(post->positions[1].x, axle.x, 1e-4f);
      EXPECT_NEAR(post->positions[1].y, groundTop(*engine), 1e-3f) << "the post reaches the ground";
      for (GameObject* piece : pieces(*engine))
        EXPECT_LT(post->orderInLayer, piece->getComponent<SpriteRenderer>()->orderInLayer) << "behind " << piece->name();

      const float angle = rotor->transform().angleZDegrees();
      // A copy, so that the comparison after half a second is with the old points and not with the
      // post itself.
      const std::vector<Vec3> stood = post->positions;
      engine.seconds(0.5f);
      // The remainder folds the difference into -180 to 180 degrees, so passing through zero does
      // no harm: from 350 to 10 is -340, which becomes 20. Either direction of turning counts.
      EXPECT_GT(std::abs(std::remainder(rotor->transform().angleZDegrees() - angle, 360.0f)), 5.0f) << "it turns";
      EXPECT_EQ(post->positions, stood) << "on a post that stands still";
    }
  }
  resetGameStatics();
}

// Every rail at the level's start runs behind the pieces, and a sideways one crosses none of them
// (an upright rail runs behind the middle of what rides it).
TEST(MoverTrack, RailsRunBehindThePiecesWithoutCrossingOne) {
  for (int level : {115, 123, 149, 32}) {
    SCOPED_TRACE("level " + std::to_string(level));
    testing::HeadlessEngine engine;
    open(engine, level);
    int rails = 0;
    for (GameObject* object : everything(*engine)) {
      const LineRenderer* rail = object->name() == "Track" ? object->getComponent<LineRenderer>() : nullptr;
      if (!rail) continue;
      ++rails;
      // A rail's points are local to its object, so they are taken to world space before being
      // compared with the pieces.
      const Vec2 a(object->transform().transformPoint(rail->positions.front()));
      const Vec2 b(object->transform().transformPoint(rail->positions.back()));
      const float half = 0.5f * rail->startWidth;
      // The line is widened by half its width on every side. A rail from (1, 2) to (5, 2) with
      // width 0.2 spans (0.9, 1.9) to (5.1, 2.1).
      const WorldRect span{glm::min(a, b) - Vec2(half), glm::max(a, b) + Vec2(half)};
      for (GameObject* piece : pieces(*engine)) {
        EXPECT_LT(rail->orderInLayer, piece->getComponent<SpriteRenderer>()->orderInLayer);
        // A turned piece's box is larger than its art, so a rail clear of the box is also clear of
        // the art.
        const WorldRect art = artOf(*piece);
        const bool sideways = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        // The comparisons are strict, so a rail that merely touches the edge of a piece does not
        // cross it.
        const bool crosses = sideways && span.min.x < art.max.x && art.min.x < span.max.x && span.min.y < art.max.y &&
                             art.min.y < span.max.y;
        EXPECT_FALSE(crosses) << "the rail crosses " << piece->name();
      }
    }
    // Without this, a level where no rail was found would pass with nothing checked.
    EXPECT_GT(rails, 0);
  }
  resetGameStatics();
}

}  // namespace
}  // namespace pelloran
