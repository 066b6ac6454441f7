/*
 * Drops, sets down or rolls a body on an edge-collider ground and counts the dust particles raised
 * by the contact. The table gives each body with its starting velocity and expected count, and the
 * one test runs every row in a fresh engine. Both the amount of dust and its place are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// The ground at y = 0 with its dust (raised from 4 units a second into the ground), and one body.
std::string groundWithBody(const std::string& body) {
  // The effect rests at x = -40 while the bodies land near x = 3, so particles found near 3 must
  // have been moved to the contact.
  return R"({"objects": [
    {"name": "Ground", "tag": "ground", "components": [
       {"type": "EdgeCollider2D", "points": [[-50, 0], [50, 0]]},
       {"type": "GroundDust", "dust": "Dust", "minSpeed": 4, "particlesPerHit": 5, "maxParticlesPerHit": 14}],
     "children": [{"name": "Dust", "position": [-40, 0],
       "components": [{"type": "ParticleSystem", "lifetime": 0.6, "startSpeedMin": 0.1, "startSpeedMax": 0.2}]}]},
    )" + body + "]}";
}

// One row of the table. The gentle ball falls only 0.1 units and lands at about 1.4 units a
// second, under the minimum of 4. The rolling ball does 9, but along the ground rather than into
// it.
struct Hit {
  const char* what;
  const char* body;
  Vec2 velocity;
  int particles;  // raised at the first contact
};

// Falling from 5 units the ball meets the ground at about 9.9 units a second: about 12 particles.
const Hit kHits[] = {
    {"a ball falling hard", R"({"name": "Ball", "tag": "Bird", "position": [3, 5],
       "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]})", {0, 0}, 12},
    {"a plank falling hard", R"({"name": "Plank", "position": [3, 5],
       "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [2, 0.2]}]})", {0, 0}, 12},
    {"a ball set down gently", R"({"name": "Ball", "position": [3, 0.4],
       "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]})", {0, 0}, 0},
    {"a ball rolling fast along the ground", R"({"name": "Ball", "position": [3, 0.31],
       "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]})", {9, 0}, 0},
};

TEST(GroundDustTest, HardHitsRaiseDustWhereTheyLandSoftOnesNone) {
  registerGameComponents();
  for (const Hit& hit : kHits) {
    SCOPED_TRACE(hit.what);
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine->loadSceneFromText("T", groundWithBody(hit.body), "t.json")) << engine->lastSceneError();
    // Each scene holds just one of the two names, so the other lookup finds nothing and is
    // skipped.
    for (const char* name : {"Ball", "Plank"})
      if (GameObject* body = engine->find(name)) body->getComponent<Rigidbody2D>()->setVelocity(hit.velocity);
    const ParticleSystem& dust = *engine->find("Ground/Dust")->getComponent<ParticleSystem>();
    int raised = 0;
    // Stops at the first frame that shows particles, before they fade or later bounces add more.
    // The 90 frames are 1.5 s, enough for a fall of about one second; rows without dust use them
    // all.
    for (int frame = 0; frame < 90 && raised == 0; ++frame) {
      engine.frames(1);
      raised = dust.particleCount();
    }
    EXPECT_NEAR(raised, hit.particles, 2);
    // At the contact, far from the effect's own place.
    for (int i = 0; i < raised; ++i) EXPECT_NEAR(dust.particle(i).position.x, 3.0f, 1.2f);
  }
}

}  // namespace
}  // namespace pelloran
