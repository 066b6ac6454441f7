// What a player sees of the bands: the front band crosses the held ball, the back band is hidden
// behind it, and neither runs through the ball's middle.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/actors/slingshot.h"
#include "tests/game/core/in_level_fixture.h"

namespace pelloran::testing {
namespace {

class SlingshotBandsTest : public InLevelTest {
 protected:
  SlingShot& sling() { return *SlingShot::inScene(*engine); }
  GameObject& ball() { return *sling().birdToThrow.get(); }

  Vec2 screenOf(Vec2 world) {
    const Vec3 s = Camera::main(*engine)->worldToScreenPoint(Vec3(world, 0.0f));
    return Vec2(s.x, s.y);
  }

  void untilLoaded() {
    for (int frame = 0; frame < 600; ++frame) {
      engine.frames(1);
      if (GameManager::gameState == GameState::Playing && sling().enabled() && sling().birdToThrow) return;
    }
    FAIL() << "no ball reached the slingshot";
  }

  /// How many samples of `band` that lie over the ball (inside 80 % of its radius) change when
  /// the band is hidden, and how many such samples there are.
  std::pair<int, int> coverOverBall(LineRenderer& band, float radius) {
    const Image with = engine->renderer().captureFrame();
    band.setEnabled(false);
    const Image without = engine->renderer().captureFrame();
    band.setEnabled(true);
    const Vec2 b = ball().transform().position2D();
    const Vec2 from(band.positions[0]);
    const Vec2 to(band.positions[1]);
    int over = 0;
    int changed = 0;
    for (int i = 0; i <= 100; ++i) {
      const Vec2 p = glm::mix(from, to, static_cast<float>(i) / 100.0f);
      if (glm::distance(p, b) > 0.8f * radius) continue;
      const Vec2 s = screenOf(p);
      const int x = static_cast<int>(s.x);
      const int y = with.height - 1 - static_cast<int>(s.y);
      ++over;
      const Color a = with.pixel(x, y);
      const Color c = without.pixel(x, y);
      if (std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 0.08f) ++changed;
    }
    return {changed, over};
  }
};

TEST_F(SlingshotBandsTest, FrontBandCrossesTheHeldBallAndTheBackBandHidesBehindIt) {
  play(2);
  untilLoaded();
  const Vec2 rest = ball().transform().position2D();
  const Vec2 middle(sling().bandMiddle());
  engine->input().pressPointer(screenOf(rest));
  engine.frames(1);
  // Pulled back and down, as a player aims up and right.
  engine->input().movePointer(screenOf(middle + Vec2(-1.3f, -0.6f)));
  engine.frames(2);
  ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
  const float radius = 0.86f * ball().transform().lossyScale().x;
  const auto [frontChanged, frontOver] = coverOverBall(*sling().slingShootLineRenderer1, radius);
  const auto [backChanged, backOver] = coverOverBall(*sling().slingShootLineRenderer2, radius);
  ASSERT_GT(frontOver, 2) << "the front band reaches over the ball";
  ASSERT_GT(backOver, 2) << "the back band reaches behind the ball";
  EXPECT_EQ(frontChanged, frontOver) << "the front band is drawn over the ball";
  EXPECT_EQ(backChanged, 0) << "the back band is hidden by the ball";
  // Both bands tie on at the pouch's ends: neither passes near the ball's centre.
  const Vec2 b = ball().transform().position2D();
  for (const LineRenderer* band : {sling().slingShootLineRenderer1.get(), sling().slingShootLineRenderer2.get()})
    for (int i = 0; i <= 20; ++i)
      EXPECT_GT(glm::distance(glm::mix(Vec2(band->positions[0]), Vec2(band->positions[1]), i / 20.0f), b),
                0.5f * radius);
}

// The empty fork keeps its bands: slack between the prongs before a ball arrives and after a throw.
TEST_F(SlingshotBandsTest, EmptyForkShowsSlackBandsBetweenTheProngs) {
  play(2);
  engine.frames(1);
  const LineRenderer* slack = engine->find("Level/Slingshot/Band Slack")->getComponent<LineRenderer>();
  ASSERT_FALSE(sling().slingShootLineRenderer1->enabled());
  ASSERT_TRUE(slack->enabled());
  ASSERT_EQ(slack->positionCount(), 3);
  const Vec2 left(sling().leftSlingShootOrigin->transform().position2D());
  const Vec2 right(sling().rightSlingShootOrigin->transform().position2D());
  EXPECT_LT(glm::distance(Vec2(slack->positions[0]), left), 1e-4f);
  EXPECT_LT(glm::distance(Vec2(slack->positions[2]), right), 1e-4f);
  EXPECT_LT(slack->positions[1].y, std::min(left.y, right.y)) << "it sags";
  untilLoaded();
  engine.frames(1);
  EXPECT_FALSE(slack->enabled()) << "a loaded ball takes the bands";
}

}  // namespace
}  // namespace pelloran::testing
