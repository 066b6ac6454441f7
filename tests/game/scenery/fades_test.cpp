/*
 * Follows the alpha of a sprite or image over game time to check two fade-outs and one stepped
 * fade-in. Each test builds a one-object scene through load, advances the engine and reads the
 * colour back from the renderer, including the channels that must not change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/game_app.h"
#include "game/scenery/fadeout.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// A scene with one object "Faded" carrying `components` (JSON list items), on a canvas.
GameObject& load(testing::HeadlessEngine& engine, const std::string& components) {
  // The registration comes first because the scene text names game components. The returned
  // reference belongs to the engine passed in and must not outlive it.
  registerGameComponents();
  EXPECT_TRUE(engine->loadSceneFromText(
        "T", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
          {"name": "Faded", "components": [)" + components + "]}]}]}",
      "t.json"))
      << engine->lastSceneError();
  GameObject* faded = nullptr;
  engine->forEachObject([&faded](GameObject& o) {
    if (o.name() == "Faded") faded = &o;
  });
  return *faded;
}

float spriteAlpha(GameObject& o) { return o.getComponent<SpriteRenderer>()->color.a; }

TEST(Fades, SpriteFadesRunTheirSceneLengthAndLeaveTheLastFramesAlpha) {
  struct Case {
    const char* type;
    float length;
  };
  for (const Case c : {Case{"Fadeout", 12.0f}, Case{"Fadeoutsplash", 0.5f}}) {
    testing::HeadlessEngine engine;
    GameObject& faded = load(engine, R"({"type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 1]}, {"type": ")" +
                             std::string(c.type) + R"("})");
    engine.seconds(c.length / 2.0f);
    // A reading may be off by one frame's share of the fade: about 0.0014 over 12 s, but 0.033
    // over half a second.
    const float oneFrame = 1.0f / 60.0f / c.length;
    EXPECT_NEAR(spriteAlpha(faded), 0.5f, oneFrame + 1e-3f) << c.type << " is half faded at half its scene length";
    EXPECT_FLOAT_EQ(faded.getComponent<SpriteRenderer>()->color.r, 0.2f) << "only the alpha fades";
    engine.seconds(c.length / 2.0f + 0.1f);
    const float last = spriteAlpha(faded);
    EXPECT_GT(last, 0.0f) << c.type << ": the end itself is never written";
    EXPECT_LT(last, 0.05f) << c.type;
    // The exact comparison after another second shows that no further write happens, not even a
    // tiny one.
    engine.seconds(1.0f);
    EXPECT_EQ(spriteAlpha(faded), last) << c.type << " stops writing once the time is up";
  }
}

TEST(Fades, TimeSpentInactiveCountsAsFadedAndStartFadingRestarts) {
  testing::HeadlessEngine engine;
  GameObject& faded = load(engine, R"({"type": "SpriteRenderer"}, {"type": "Fadeout"})");
  // Three active seconds and six inactive ones make nine of twelve, leaving 1 - 9/12 = 0.25.
  // Adding up active frames alone would give 0.75.
  engine.seconds(3.0f);
  faded.setActive(false);
  engine.seconds(6.0f);
  faded.setActive(true);
  engine.frames(1);
  EXPECT_NEAR(spriteAlpha(faded), 0.25f, 0.01f) << "nine of twelve seconds gone";

  // The new length replaces the twelve seconds, and one second of four leaves 0.75.
  faded.getComponent<Fadeout>()->startFading(4);
  engine.seconds(1.0f);
  EXPECT_NEAR(spriteAlpha(faded), 0.75f, 0.01f);
}

TEST(Fades, FadeinStepsTheImageUpInNineteenStepsOfAFiftieth) {
  testing::HeadlessEngine engine;
  GameObject& faded = load(engine, R"({"type": "UIRect"}, {"type": "UIImage", "color": [0.2, 0.4, 0.6, 1]}, {"type": "Fadein"})");
  const UIImage& image = *faded.getComponent<UIImage>();
  std::vector<float> written;
  for (int frame = 0; frame < 120; ++frame) {
    engine.frames(1);
    // Records a value only when it changes. A 1/60 s frame is shorter than a 1/50 s step, so no
    // frame has to hold two steps; 19 steps of 0.05 end at 0.95.
    if (written.empty() || written.back() != image.color.a) written.push_back(image.color.a);
  }
  ASSERT_EQ(written.size(), 19u);
  EXPECT_FLOAT_EQ(written.front(), 0.05f);
  EXPECT_NEAR(written.back(), 0.95f, 1e-4f) << "the twentieth step passes 1 and is not written";
  EXPECT_FLOAT_EQ(image.color.b, 0.6f);
}

}  // namespace
}  // namespace pelloran
