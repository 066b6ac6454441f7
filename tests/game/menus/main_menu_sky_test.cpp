// The main menu's sky as the player sees it: one whole, round sun, clear of the screen's edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

/// The sun's face, #fff6c2, as drawn (its highlight and glow are other colours).
bool sunFace(Color c) {
  return std::fabs(c.r - 1.0f) < 0.03f && std::fabs(c.g - 0.965f) < 0.03f && std::fabs(c.b - 0.761f) < 0.04f;
}

TEST(MainMenuSky, ShowsOneWholeRoundSun) {
  resetGameStatics();
  registerGameComponents();
  testing::HeadlessEngine engine;
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene)) << engine->lastSceneError();
  engine.frames(30);
  const Image frame = engine->renderer().captureFrame();
  ASSERT_GT(frame.width, 0);
  int left = frame.width, right = -1, top = frame.height, bottom = -1;
  long pixels = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      if (!sunFace(frame.pixel(x, y))) continue;
      ++pixels;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GT(pixels, 0) << "no sun in the sky";
  const float width = static_cast<float>(right - left + 1);
  const float height = static_cast<float>(bottom - top + 1);
  EXPECT_GT(left, 0);
  EXPECT_LT(right, frame.width - 1);
  EXPECT_GT(top, 0);
  EXPECT_NEAR(width, height, 0.05f * height) << "round, and only one";
  // A disc, its highlight aside: at least half its bounding circle shows the face.
  EXPECT_GT(static_cast<float>(pixels), 0.5f * 3.14159f * width * height / 4.0f);
  resetGameStatics();
}

}  // namespace
}  // namespace pelloran
