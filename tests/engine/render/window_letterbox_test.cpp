// The letterboxed view in a real window: the accelerated renderer against the software one at
// several window sizes, after resizes and in and out of full screen. It needs a display (CI runs
// it under Xvfb, see tests/CMakeLists.txt); without one it is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

// Ortho size 5 at the origin: 72 design pixels per unit. A red band along the top of the view,
// a green one along the bottom and a blue one down the left edge, on grey.
constexpr const char* kBandsScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera", "orthographicSize": 5, "background": [0.5, 0.5, 0.5, 1]}]},
  {"name": "Top", "components": [{"type": "LineRenderer", "positions": [[-9, 4.5], [9, 4.5]], "startWidth": 0.6,
    "endWidth": 0.6, "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1]}]},
  {"name": "Bottom", "components": [{"type": "LineRenderer", "positions": [[-9, -4.5], [9, -4.5]], "startWidth": 0.6,
    "endWidth": 0.6, "startColor": [0, 1, 0, 1], "endColor": [0, 1, 0, 1]}]},
  {"name": "Left", "components": [{"type": "LineRenderer", "positions": [[-8.39, -3], [-8.39, 3]], "startWidth": 0.6,
    "endWidth": 0.6, "startColor": [0, 0, 1, 1], "endColor": [0, 0, 1, 1]}]}]})";

struct WindowStep {
  const char* what;
  int width = 0;  // 0: full screen
  int height = 0;
};

// Windowed sizes wider and narrower than the design, a resize down and up, full screen and back.
const WindowStep kSteps[] = {{"design size", 1280, 720}, {"taller", 1000, 800}, {"wider", 1600, 700},
                             {"small", 640, 360},        {"full screen", 0, 0},  {"back from full screen", 1280, 720},
                             {"odd size", 1111, 777}};

class WindowedEngine {
 public:
  explicit WindowedEngine(const char* driver) {
    ::setenv("SDL_RENDER_DRIVER", driver, 1);  // read when the engine makes its renderer
    EngineConfig c;
    c.quietLog = true;
    // Both renderers draw every frame from the rasters of its own size, so their pictures compare.
    c.drawNearestRaster = false;
    c.contentDir = content.string();
    c.dataDir = content.string();
    registerEngineComponents();
    engine = std::make_unique<Engine>(c);
  }

  // The frame after the window settled, drawn from the kept backdrop: it must be the picture
  // drawn in full, though the window's size (and so the texture's) changed.
  Image showAt(const WindowStep& step) {
    Renderer& r = engine->renderer();
    r.setFullscreen(step.width == 0);
    r.setWindowSize(step.width, step.height);
    for (int i = 0; i < 5; ++i) engine->runFrame();  // the window events arrive and settle
    const Image kept = r.captureFrame();
    EXPECT_GT(r.lastFrameStats().fromBackdrop, 0) << r.backendName();
    r.setBackdropCache(false);
    const Image full = r.captureFrame();
    r.setBackdropCache(true);
    EXPECT_TRUE(kept.rgba == full.rgba) << r.backendName() << ": the kept backdrop differs from drawing in full";
    return kept;
  }

  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  std::unique_ptr<Engine> engine;
};

// The pixel at a design point (origin bottom-left), whatever the image's size.
Color at(const Image& image, float x, float y) {
  const int px = std::clamp(static_cast<int>(x / 1280.0f * static_cast<float>(image.width)), 0, image.width - 1);
  const int py = std::clamp(static_cast<int>((720.0f - y) / 720.0f * static_cast<float>(image.height)), 0, image.height - 1);
  return image.pixel(px, py);
}

void expectColor(const Image& image, float x, float y, Color want, const char* what) {
  const Color got = at(image, x, y);
  EXPECT_NEAR(got.r, want.r, 0.1f) << what;
  EXPECT_NEAR(got.g, want.g, 0.1f) << what;
  EXPECT_NEAR(got.b, want.b, 0.1f) << what;
}

// Every band where the design puts it: a view drawn into a corner or cut at the top misses them.
void expectBandsInPlace(const Image& image) {
  ASSERT_GT(image.width, 0);
  EXPECT_NEAR(static_cast<float>(image.width) / static_cast<float>(image.height), 16.0f / 9.0f, 0.01f);
  expectColor(image, 640.0f, 684.0f, Color{1, 0, 0, 1}, "top band");
  expectColor(image, 100.0f, 684.0f, Color{1, 0, 0, 1}, "top band, left");
  expectColor(image, 1180.0f, 684.0f, Color{1, 0, 0, 1}, "top band, right");
  expectColor(image, 640.0f, 36.0f, Color{0, 1, 0, 1}, "bottom band");
  expectColor(image, 1180.0f, 36.0f, Color{0, 1, 0, 1}, "bottom band, right");
  expectColor(image, 36.0f, 360.0f, Color{0, 0, 1, 1}, "left band");
  expectColor(image, 900.0f, 360.0f, Color{0.5f, 0.5f, 0.5f, 1}, "background");
}

float meanDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1.0f;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return static_cast<float>(sum / (255.0 * static_cast<double>(a.rgba.size())));
}

TEST(WindowLetterboxTest, AcceleratedMatchesSoftwareAtEveryWindowSizeAndInFullScreen) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under Xvfb)";
  WindowedEngine accelerated("opengl");
  WindowedEngine software("software");
  if (!accelerated.engine->renderer().hasWindow() || accelerated.engine->renderer().backendName() != "opengl")
    GTEST_SKIP() << "no accelerated renderer here: " << accelerated.engine->renderer().backendName();
  ASSERT_EQ(software.engine->renderer().backendName(), "software");
  for (WindowedEngine* e : {&accelerated, &software})
    ASSERT_TRUE(e->engine->loadSceneFromText("Bands", kBandsScene, "bands.json")) << e->engine->lastSceneError();

  for (const WindowStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    const Image fast = accelerated.showAt(step);
    const Image reference = software.showAt(step);
    expectBandsInPlace(fast);
    expectBandsInPlace(reference);
    EXPECT_EQ(fast.width, reference.width);
    EXPECT_EQ(fast.height, reference.height);
    EXPECT_LT(meanDifference(fast, reference), 0.02f);
    const Vec2 output = accelerated.engine->renderer().outputSize();
    EXPECT_TRUE(fast.width == static_cast<int>(output.x) || fast.height == static_cast<int>(output.y))
        << "the view fills the window on one axis";
    if (step.width == 0) {
      EXPECT_GT(output.x * output.y, 1280.0f * 720.0f) << "full screen covers the display";
    }
  }
}

}  // namespace
}  // namespace pelloran
