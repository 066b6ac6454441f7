// A window shows a frame only when it would differ from the one on screen: a still scene rests,
// and any change, on the canvas or in the world, is shown the frame it happens. Runs under Xvfb
// (ctest's Window.RestUnderXvfb); skips without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

// The fixture gives the window one world sprite and one canvas graphic, so that a test can change
// either side on its own. Tests run frames through shownOver(), which counts how many reached the
// window, and compare the count with the change they made just before.
class WindowRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
    test::writeFlatSvg(content, "sky.svg", "#3060c0", 1400, 800);
    test::writeFlatSvg(content, "button.svg", "#e0a020", 200, 80);
    EngineConfig c;
    c.quietLog = true;
    c.contentDir = content.string();
    c.dataDir = content.string();
    registerEngineComponents();
    engine = std::make_unique<Engine>(c);
    // A skip leaves SetUp() here, and gtest then does not run the test body, so `image` is not
    // used while it is still null.
    if (!engine->renderer().hasWindow()) GTEST_SKIP() << "no window";
    test::addMainCamera(*engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f);
    GameObject& sky = engine->createObject("Sky");
    sky.addComponent<SpriteRenderer>().sprite = "sky.svg";
    GameObject& canvas = engine->createObject("Canvas");
    canvas.addComponent<UIRect>();
    canvas.addComponent<Canvas>();
    GameObject& button = engine->createObject("Button", &canvas);
    button.addComponent<UIRect>().sizeDelta = Vec2(200.0f, 80.0f);
    image = &button.addComponent<UIImage>();
    image->sprite = "button.svg";
  }
  // This also runs after a skip, when there may be no engine to drop. Otherwise the engine goes
  // here, while the content folder still exists.
  void TearDown() override {
    engine.reset();
  }

  /// Frames shown while `n` frames run.
  long shownOver(int n) {
    // The counter runs on for the renderer's whole life, so only the difference belongs to these
    // `n` frames.
    const long before = engine->renderer().framesShown();
    for (int i = 0; i < n; ++i) engine->runFrame(1.0f / 60.0f);
    return engine->renderer().framesShown() - before;
  }

  const test::ScratchContent scratch;
  // Refers into `scratch`, which must therefore stay declared above it.
  const std::filesystem::path& content = scratch.path();
  std::unique_ptr<Engine> engine;
  // Owned by the button inside the engine; it dangles once the engine is reset.
  UIImage* image = nullptr;
};

TEST_F(WindowRestTest, AStillSceneIsShownOnceAndThenRests) {
  EXPECT_GE(shownOver(10), 1) << "the first frame is shown";
  EXPECT_EQ(shownOver(30), 0) << "nothing changed: nothing shown again";
}

TEST_F(WindowRestTest, EachChangeIsShownInItsFrameAndThenTheSceneRestsAgain) {
  // Lets the opening frames pass, so that none of them is counted as the change below.
  shownOver(10);
  image->color = Color{1.0f, 1.0f, 1.0f, 0.5f};
  EXPECT_EQ(shownOver(1), 1) << "a canvas graphic's colour";
  EXPECT_EQ(shownOver(10), 0);
  image->gameObject().getComponent<UIRect>()->anchoredPosition = Vec2(40.0f, 0.0f);
  EXPECT_EQ(shownOver(1), 1) << "a canvas graphic's place";
  Transform& sky = engine->find("Sky")->transform();
  // Each step of 0.1 units is counted on its own: a frame held back and made up for in the next
  // one would fail.
  for (int i = 0; i < 5; ++i) {
    sky.setLocalPosition(sky.localPosition() + Vec3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(shownOver(1), 1) << "a world sprite moving, frame " << i;
  }
  EXPECT_EQ(shownOver(10), 0);
}

}  // namespace
}  // namespace pelloran
