/*
 * Checks how a line of text is bent round a circle: the width given to its rectangle, the lower
 * limits on its settings and the mapping from flat to curved positions. Each test loads a titled
 * canvas with its own settings, lets one frame run and then reads the component or its UIRect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "game/game_app.h"
#include "game/scenery/curved_text.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class CurvedTextTest : public ::testing::Test {
 protected:
  // The settings text follows the "text" value directly, so it must begin with a comma. The load
  // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  CurvedText& load(const std::string& settings) {
    registerGameComponents();
    EXPECT_TRUE(engine->loadSceneFromText(
        "T", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
          {"name": "Title", "components": [{"type": "UIRect", "sizeDelta": [10, 40]},
            {"type": "CurvedText", "text": "ROUND")" + settings + "}]}]}]}",
        "t.json"))
        << engine->lastSceneError();
    engine.frames(1);
    title = engine->find("Canvas/Title");
    return *title->getComponent<CurvedText>();
  }
  Vec2 size() { return title->getComponent<UIRect>()->size(); }

  testing::HeadlessEngine engine;
  GameObject* title = nullptr;
};

TEST_F(CurvedTextTest, TheLabelIsAsWideAsItsArcAndFollowsChanges) {
  // The circumference is 2π × 0.5 × 100 = 314.16, and 180 of 360 degrees takes half of it, 157.08.
  CurvedText& text = load(R"(, "radius": 0.5, "scaleFactor": 100, "wrapAngle": 180)");
  EXPECT_NEAR(size().x, 157.08f, 0.01f);
  EXPECT_FLOAT_EQ(size().y, 40.0f) << "the height is the scene's";
  text.radius = 1.0f;
  engine.frames(1);
  EXPECT_NEAR(text.circumference(), 628.32f, 0.01f);
  EXPECT_NEAR(size().x, 314.16f, 0.01f);
}

TEST_F(CurvedTextTest, ARadiusOrScaleAtOrBelowZeroBecomesATinyOne) {
  // The limits are written back into the fields themselves, so the circumference stays positive
  // and the width cannot collapse to zero.
  CurvedText& text = load(R"(, "radius": -2, "scaleFactor": 0)");
  EXPECT_FLOAT_EQ(text.radius, 0.001f);
  EXPECT_FLOAT_EQ(text.scaleFactor, 0.001f);
  EXPECT_GT(size().x, 0.0f);
}

TEST_F(CurvedTextTest, TheTextWrapsClockwiseFromTheTopOfTheCircle) {
  CurvedText& text = load(R"(, "radius": 0.5, "scaleFactor": 100)");
  // The radius is 0.5 × 100 = 50, which puts the circle's centre at (0, -50). A flat point ten
  // above the line at a quarter turn lies 60 from that centre, at (60, -50).
  const float quarter = text.circumference() / 4.0f;
  struct Case {
    Vec2 flat;
    Vec2 bent;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},           // the top of the circle stays put
      {{0.0f, 12.0f}, {0.0f, 12.0f}},         // y is the height above the circle
      {{quarter, 0.0f}, {50.0f, -50.0f}},     // a quarter turn clockwise: the circle's right
      {{quarter, 10.0f}, {60.0f, -50.0f}},    // ...ten outside it
      {{-quarter, 0.0f}, {-50.0f, -50.0f}},   // left of the pivot turns the other way
      {{2.0f * quarter, 0.0f}, {0.0f, -100.0f}},  // half round: the bottom
  };
  for (const Case& c : cases) {
    const Vec2 got = text.curvedPosition(c.flat);
    EXPECT_NEAR(got.x, c.bent.x, 1e-3f) << c.flat.x << ", " << c.flat.y;
    EXPECT_NEAR(got.y, c.bent.y, 1e-3f) << c.flat.x << ", " << c.flat.y;
  }
}

}  // namespace
}  // namespace pelloran
