// Every structure piece's template, turned to any angle: its art covers its collider, and it
// shatters into fragments that keep its area and its angle. And the new pieces' demo scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/explodable.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_fracture.h"
#include "engine/physics/shape_check.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

constexpr float kTurn = 30.0f;

std::vector<std::string> pieceKinds() {
  std::vector<std::string> kinds;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLORAN_CONTENT_DIR) + "/templates/pieces"))
    kinds.push_back(entry.path().stem().string());
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

/// The parts of a piece that move by physics: those with a collider on a body.
std::vector<GameObject*> bodyParts(GameObject& root) {
  std::vector<GameObject*> parts;
  if (root.getComponent<Collider>() && root.getComponent<Rigidbody2D>()) parts.push_back(&root);
  for (const auto& child : root.children())
    for (GameObject* part : bodyParts(*child)) parts.push_back(part);
  return parts;
}

float outlineArea(const GameObject& part) {
  const Collider& c = *part.getComponent<Collider>();
  const Vec3 s = part.transform().lossyScale();
  return polygonArea(c.outline()) * s.x * s.y;
}

class PieceKindTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine->loadSceneFromText(
        "P", R"({"objects": [{"template": "pieces/)" + GetParam() + R"(", "position": [0, 3], "rotation": 30}]})",
        "pieces.json"))
        << engine->lastSceneError();
    engine->physics().setGravity(Vec2(0.0f));
    piece = engine->sceneRoots().front().get();
  }
  testing::HeadlessEngine engine;
  GameObject* piece = nullptr;
};

TEST_P(PieceKindTest, ArtCoversTheColliderAtAnyAngle) {
  const std::vector<GameObject*> parts = bodyParts(*piece);
  ASSERT_FALSE(parts.empty());
  for (GameObject* part : parts) {
    SCOPED_TRACE(part->name());
    auto* sprite = part->getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const Vec2 half = 0.5f * sprite->localSize();
    Vec2 lo(1e9f), hi(-1e9f);
    for (Vec2 p : part->getComponent<Collider>()->outline()) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The shape fills its art's frame: no invisible edge to bump into, no art that passes through.
    EXPECT_NEAR(lo.x, -half.x, 0.02f);
    EXPECT_NEAR(hi.x, half.x, 0.02f);
    EXPECT_NEAR(lo.y, -half.y, 0.02f);
    EXPECT_NEAR(hi.y, half.y, 0.02f);
  }
}

TEST_P(PieceKindTest, ShattersIntoFragmentsThatKeepItsAreaAndAngle) {
  for (GameObject* part : bodyParts(*piece)) {
    SCOPED_TRACE(part->name());
    const float area = outlineArea(*part);
    const float angle = part->transform().angleZDegrees();
    const float own = part == piece ? 0.0f : angleZ(part->transform().localRotation());
    EXPECT_NEAR(std::remainder(angle - own - kTurn, 360.0f), 0.0f, 0.01f) << "the part turns with its piece";
    const std::string fragmentName = part->name() + " fragment";
    // Checked before any step: a part's fragments may knock the next part about.
    part->addComponent<Explodable>().explode();
    float fragmentArea = 0.0f;
    int fragments = 0;
    for (GameObject* f : engine->findObjectsWithTag("pig")) {
      if (f->name() != fragmentName) continue;
      ++fragments;
      fragmentArea += outlineArea(*f);
      EXPECT_NEAR(f->transform().angleZDegrees(), angle, 1e-3f);
    }
    EXPECT_GE(fragments, 2);
    EXPECT_NEAR(fragmentArea, area, 0.01f * area);
    for (GameObject* f : engine->findObjectsWithTag("pig")) engine->destroy(*f);
    engine.frames(1);
  }
}

// The demo of the new pieces, as a player sees it: the ball tips the seesaw, the crates hang on
// their drawn rope and chain, the swing holds its box.
TEST(JointsDemo, SeesawTipsAndTheHungPiecesHangOnDrawnRopes) {
  registerGameComponents();
  testing::HeadlessEngine engine;
  ASSERT_TRUE(engine->loadSceneNow("JointsDemo")) << engine->lastSceneError();
  auto part = [&](const char* path) {
    GameObject* o = engine->find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  };
  GameObject* seesaw = part("seesaw_wood/Plank");
  GameObject* chained = part("crate_chain_stone/Crate");
  GameObject* swingBox = part("box_ice");
  ASSERT_TRUE(seesaw && chained && swingBox);
  const Vec2 chainedAt = chained->transform().position2D();
  const Vec2 boxAt = swingBox->transform().position2D();
  engine.seconds(1.5f);  // the ball falls 7 units in 1.2 s
  EXPECT_GT(std::abs(seesaw->transform().angleZDegrees()), 10.0f) << "the falling ball tipped it";
  engine.seconds(2.5f);
  EXPECT_LT(glm::distance(chained->transform().position2D(), chainedAt), 0.05f) << "it hangs from the beam";
  EXPECT_LT(glm::distance(swingBox->transform().position2D(), boxAt), 0.05f) << "the swing holds its box";
  for (const char* path : {"crate_rope_wood/Crate", "crate_chain_stone/Crate", "swing_ice/Plank"}) {
    const auto* line = part(path)->getComponent<LineRenderer>();
    const auto* rope = part(path)->getComponent<DistanceJoint2D>();
    ASSERT_TRUE(line && rope) << path;
    ASSERT_GE(line->positionCount(), 2) << path << ": the rope is drawn";
    EXPECT_LT(glm::distance(Vec2(line->positions.front()), rope->worldConnectedAnchor()), 1e-3f) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, PieceKindTest, ::testing::ValuesIn(pieceKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pelloran
