// The kept backdrop must show exactly what drawing everything every frame shows: while the
// player aims, and after the camera moves or zooms and scenery moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran::testing {
namespace {

// Channel steps two renderings of the same frame may differ by (none seen; a blend rounding
// at a layer's edge would be one step).
constexpr int kChannelTolerance = 1;

// Pixels where any channel differs by more than the tolerance.
int differingPixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int differing = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > kChannelTolerance) {
        ++differing;
        break;
      }
  return differing;
}

struct BothWays {
  Renderer::FrameStats cached;
  Renderer::FrameStats direct;
  int differing = 0;
};

// The scene as it stands, drawn through the kept backdrop and then with everything drawn.
BothWays drawBothWays(Engine& engine) {
  Renderer& renderer = engine.renderer();
  BothWays result;
  renderer.setBackdropCache(true);
  const Image cached = renderer.captureFrame();
  result.cached = renderer.lastFrameStats();
  renderer.setBackdropCache(false);
  const Image direct = renderer.captureFrame();
  result.direct = renderer.lastFrameStats();
  renderer.setBackdropCache(true);
  result.differing = differingPixels(cached, direct);
  return result;
}

void startAiming(HeadlessEngine& e, const std::string& scene) {
  resetGameStatics();
  prepareGame(*e);
  ASSERT_TRUE(e->loadSceneNow(scene)) << e->lastSceneError();
  e.frames(600);  // the ball arrives and the structure settles
  e->input().pressPointer(Vec2(269.0f, 240.0f));
  e.frames(1);
  e->input().movePointer(Vec2(200.0f, 210.0f));
  e.frames(1);
}

TEST(BackdropCache, KeepsEachWorldsPictureWhileAimingAndDrawsLess) {
  // Forest, desert, snow, and a forest level whose ridge scrolls with the camera.
  for (const char* scene : {"LEVEL2", "LEVEL13", "LEVEL25", "LEVEL131"}) {
    SCOPED_TRACE(scene);
    HeadlessEngine e;
    startAiming(e, scene);
    // The first frame after the scene ran unseen draws directly, the second composes.
    const BothWays first = drawBothWays(*e);
    const BothWays composing = drawBothWays(*e);
    const BothWays kept = drawBothWays(*e);
    EXPECT_EQ(first.differing, 0);
    EXPECT_EQ(composing.differing, 0);
    EXPECT_EQ(kept.differing, 0);
    EXPECT_TRUE(composing.cached.backdropComposed);
    EXPECT_FALSE(kept.cached.backdropComposed);
    EXPECT_GT(kept.cached.fromBackdrop, 3) << "the sky and hills come from the kept texture";
    EXPECT_LT(kept.cached.overdraw, kept.direct.overdraw - 1.0);
  }
}

// Three frames in a row after a change: drawn directly, composed, copied; each as drawn in full.
void expectSameAfterChange(Engine& engine, const char* change) {
  SCOPED_TRACE(change);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawBothWays(engine).differing, 0) << "frame " << frame;
}

TEST(BackdropCache, DrawsAgainWhenTheCameraMovesOrZoomsOrTheBackdropChanges) {
  HeadlessEngine e;
  startAiming(e, "LEVEL11");
  expectSameAfterChange(*e, "aiming");
  Camera* camera = Camera::main(*e);
  ASSERT_NE(camera, nullptr);
  Transform& eye = camera->transform();
  eye.setLocalPosition(eye.localPosition() + Vec3(0.75f, 0.0f, 0.0f));
  expectSameAfterChange(*e, "camera moved");
  camera->orthographicSize *= 1.2f;
  expectSameAfterChange(*e, "zoomed out");
  GameObject* hill = e->find("far 2");
  ASSERT_NE(hill, nullptr);
  hill->transform().setLocalPosition(hill->transform().localPosition() + Vec3(0.0f, 0.5f, 0.0f));
  expectSameAfterChange(*e, "a hill moved");
  camera->background = Color{0.2f, 0.1f, 0.3f, 1.0f};
  expectSameAfterChange(*e, "background colour");
}

TEST(BackdropCache, FollowsSceneryThatMovesByItself) {
  // Planks drifting across the sky, then a ridge scrolling with a panning camera.
  for (const char* scene : {"LEVEL143", "LEVEL131"}) {
    SCOPED_TRACE(scene);
    HeadlessEngine e;
    startAiming(e, scene);
    Transform& eye = Camera::main(*e)->transform();
    int kept = 0;
    for (int step = 0; step < 40; ++step) {
      // The camera pans in bursts, with still stretches between for the cache to be used.
      if (step % 10 < 3) eye.setLocalPosition(eye.localPosition() + Vec3(0.2f, 0.0f, 0.0f));
      e.frames(1);
      const BothWays frame = drawBothWays(*e);
      EXPECT_EQ(frame.differing, 0) << "step " << step;
      if (frame.cached.fromBackdrop > 0 && !frame.cached.backdropComposed) ++kept;
    }
    EXPECT_GT(kept, 10) << "the cache was hardly used";
  }
}

TEST(BackdropCache, KeepsThePictureThroughAWholeRecordedLevel) {
  // Aiming, the camera following each ball, structures breaking into fragments and settling.
  std::ifstream in(std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/level11_clear.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::unique_ptr<InputScript> script = InputScript::parse(text.str(), error);
  ASSERT_TRUE(script) << error;
  resetGameStatics();
  HeadlessEngine e;
  prepareGame(*e);
  e->playInput(std::move(script));
  ASSERT_TRUE(e->loadSceneNow("LEVEL11")) << e->lastSceneError();
  int kept = 0, withFragments = 0;
  for (int frame = 0; frame < 1500; frame += 4) {
    e.frames(4);
    const BothWays both = drawBothWays(*e);
    EXPECT_EQ(both.differing, 0) << "frame " << frame;
    if (both.cached.fromBackdrop > 0 && !both.cached.backdropComposed) ++kept;
    if (!e->physics().fragmentGroups().empty()) ++withFragments;
  }
  EXPECT_GT(kept, 50);
  EXPECT_GT(withFragments, 5) << "nothing shattered: the recording no longer plays the level";
}

}  // namespace
}  // namespace pelloran::testing
