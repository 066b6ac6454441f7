/*
 * Runs scenes holding DemoTweener components in a headless engine, frame by frame, and checks the
 * transforms they drive. One scene is written inline with half-second motions, so 30 frames are
 * one lap; the other is loaded by name and glides for 90 frames each way. Component types are
 * registered before a scene is loaded, and the temporary data folder is declared before the engine
 * so that it outlives it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "tests/support/temp_dir.h"
#include "engine/tween/tween_manager.h"

namespace pelloran {
namespace {

EngineConfig headlessConfig(const testing::TempDir& data) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  config.dataDir = data.str();
  return config;
}

TEST(DemoTweener, GlidesBackAndForthAndPulsesWithoutEnd) {
  const testing::TempDir data;
  Engine engine(headlessConfig(data));
  registerEngineComponents();
  ASSERT_TRUE(engine.loadSceneFromText("T", R"({"objects": [
      {"name": "Glider", "position": [-2, -2],
       "components": [{"type": "DemoTweener", "offset": [4, 0], "moveSeconds": 0.5}]},
      {"name": "Pulser", "components": [{"type": "DemoTweener", "punch": [0.3, 0.3, 0], "punchSeconds": 0.5}]}
    ]})",
                                       "t.json"));
  GameObject* glider = engine.find("Glider");
  GameObject* pulser = engine.find("Pulser");
  ASSERT_TRUE(glider && pulser);

  // The tweens are made in start() during the first frame and first advance in that frame too.
  for (int lap = 1; lap <= 4; ++lap) {
    float widest = 1.0f;
    for (int i = 0; i < 30; ++i) {
      engine.runFrame();
      widest = std::max(widest, pulser->transform().localScale().x);
    }
    // Odd laps end at -2 + 4 = 2 and even laps back at -2, while the pulser is at its own scale
    // after either. The widest scale seen on the way shows that it moved at all.
    EXPECT_NEAR(glider->transform().localPosition().x, lap % 2 == 1 ? 2.0f : -2.0f, 1e-4f);
    EXPECT_NEAR(pulser->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_GT(widest, 1.2f);
  }
  EXPECT_EQ(engine.tweens().activeCount(), 2u);
}

TEST(DemoTweener, TheDemoSceneGlidesItsGlider) {
  const testing::TempDir data;
  Engine engine(headlessConfig(data));
  registerEngineComponents();
  ASSERT_TRUE(engine.loadSceneNow("Demo")) << engine.lastSceneError();
  GameObject* glider = engine.find("Glider");
  ASSERT_TRUE(glider);
  const float startX = glider->transform().localPosition().x;
  for (int i = 0; i < 90; ++i) engine.runFrame();
  EXPECT_NEAR(glider->transform().localPosition().x, startX + 4.0f, 1e-4f);
  for (int i = 0; i < 90; ++i) engine.runFrame();
  EXPECT_NEAR(glider->transform().localPosition().x, startX, 1e-4f);
}

}  // namespace
}  // namespace pelloran
