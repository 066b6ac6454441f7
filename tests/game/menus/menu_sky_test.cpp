// The menu skies as the player sees them: one whole, round sun, clear of the screen's edges, on
// the main menu and on each world's level selection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

/// True for the sun's face of colour `face` as drawn (its highlight and glow are other colours).
bool sunFace(Color c, Color face) {
  return std::fabs(c.r - face.r) < 0.03f && std::fabs(c.g - face.g) < 0.03f && std::fabs(c.b - face.b) < 0.04f;
}

struct Sky {
  const char* scene;
  /// The world the level selection opens on (its code).
  const char* world;
  Color face;
};

TEST(MenuSky, ShowsOneWholeRoundSun) {
  const Sky skies[] = {
      {kMainMenuScene, "N", Color{1.0f, 0.965f, 0.761f, 1.0f}},
      {kLevelSelectScene, "N", Color{1.0f, 0.965f, 0.761f, 1.0f}},
      {kLevelSelectScene, "D", Color{1.0f, 0.957f, 0.722f, 1.0f}},
      {kLevelSelectScene, "S", Color{1.0f, 0.984f, 0.902f, 1.0f}},
  };
  for (const Sky& sky : skies) {
    SCOPED_TRACE(std::string(sky.scene) + " " + sky.world);
    resetGameStatics();
    registerGameComponents();
    Global::world = sky.world;
    testing::HeadlessEngine engine;
    ASSERT_TRUE(engine->loadSceneNow(sky.scene)) << engine->lastSceneError();
    engine.frames(30);
    const Image frame = engine->renderer().captureFrame();
    ASSERT_GT(frame.width, 0);
    // The sun is the largest patch of its face colour, followed pixel to pixel.
    std::vector<bool> seen(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), false);
    const auto index = [&](int x, int y) {
      return static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x);
    };
    int left = 0, right = -1, top = 0, bottom = -1;
    long pixels = 0;
    std::vector<std::pair<int, int>> todo;
    for (int sy = 0; sy < frame.height; ++sy)
      for (int sx = 0; sx < frame.width; ++sx) {
        if (seen[index(sx, sy)] || !sunFace(frame.pixel(sx, sy), sky.face)) continue;
        int l = sx, r = sx, t = sy, b = sy;
        long count = 0;
        todo.assign(1, {sx, sy});
        while (!todo.empty()) {
          const auto [x, y] = todo.back();
          todo.pop_back();
          if (x < 0 || y < 0 || x >= frame.width || y >= frame.height || seen[index(x, y)] ||
              !sunFace(frame.pixel(x, y), sky.face))
            continue;
          seen[index(x, y)] = true;
          ++count;
          l = std::min(l, x);
          r = std::max(r, x);
          t = std::min(t, y);
          b = std::max(b, y);
          todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        if (count > pixels) std::tie(pixels, left, right, top, bottom) = std::tuple(count, l, r, t, b);
      }
    ASSERT_GT(pixels, 0) << "no sun in the sky";
    const float width = static_cast<float>(right - left + 1);
    const float height = static_cast<float>(bottom - top + 1);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, frame.width - 1);
    EXPECT_GT(top, 0);
    EXPECT_NEAR(width, height, 0.05f * height) << "round, not cut";
    // A disc, its highlight aside: at least half its bounding circle shows the face.
    EXPECT_GT(static_cast<float>(pixels), 0.5f * 3.14159f * width * height / 4.0f);
  }
  resetGameStatics();
}

}  // namespace
}  // namespace pelloran
