/*
 * Draws small scenes and checks the result by the colour of chosen pixels, the frame's statistics
 * and the log. Most tests use the fixture's headless engine, add sprites with addSprite() and call
 * captureFrame(); the last two open a window on SDL's dummy driver and skip themselves where there
 * is none. Expected places follow from the view: 1280 × 720 pixels showing 10 units of height is
 * 72 pixels a unit, with the camera's position at pixel (640, 360) and rows counted downwards.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/reflector.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/scoped_env.h"

namespace pelloran {
namespace {

// The margins allow for rounding but not for blending: red half see-through over the green
// background is not red.
bool isRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
bool isBlue(Color c) { return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f; }

class RendererTest : public ::testing::Test {
 protected:
  // Two tests also call this in mid-run to start again with an empty scene. The assignment
  // destroys the engine before it, so references to its sprites, transforms or camera are dead
  // from then on.
  void SetUp() override {
    test::writeFlatSvg(content, "red.svg", "#ff0000", 100, 100);
    test::writeFlatSvg(content, "blue.svg", "#0000ff", 100, 100);
    engine = test::headlessEngine(content);
    camera = &test::addMainCamera(*engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f);
    // Green is in neither test sprite, so a green of 1 at a pixel means that nothing covers it.
    camera->background = Color{0.0f, 1.0f, 0.0f, 1.0f};
  }

  // The returned sprite belongs to the engine: the reference is good until its object is destroyed
  // or the engine is replaced.
  SpriteRenderer& addSprite(const char* file, const char* layer, int order, Vec3 position = Vec3(0.0f)) {
    GameObject& o = engine->createObject(file);
    o.transform().setLocalPosition(position);
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.sprite = file;
    s.sortingLayer = layer;
    s.orderInLayer = order;
    return s;
  }

  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
};

struct SortCase {
  const char* name;
  const char* firstLayer;
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  bool firstOnTop;
};

TEST_F(RendererTest, SortsByLayerThenOrderThenRegistration) {
  const SortCase cases[] = {
      {"Foreground over Default despite order", "Foreground", 0, "Default", 10, true},
      {"Default over Background", "Background", 5, "Default", -5, false},
      {"higher order in the same layer", "Default", 2, "Default", 1, true},
      {"later registration on a tie", "Default", 0, "Default", 0, false},
      {"UI over Foreground", "UI", 0, "Foreground", 100, true},
  };
  // The first sprite is red and the second blue in every case, so the centre's colour tells which
  // one is on top.
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer& first = addSprite("red.svg", c.firstLayer, c.firstOrder);
    SpriteRenderer& second = addSprite("blue.svg", c.secondLayer, c.secondOrder);
    engine->runFrame();
    const Image frame = engine->renderer().captureFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    const Color centre = frame.pixel(640, 360);
    EXPECT_TRUE(c.firstOnTop ? isRed(centre) : isBlue(centre));
    // Both sprites go, and a frame is run, before the next case adds its pair; one left over would
    // be sorted among them and could cover the centre.
    engine->destroy(first.gameObject());
    engine->destroy(second.gameObject());
    engine->runFrame();
  }
}

TEST_F(RendererTest, PlacesSpritesThroughTheCameraWithYUp) {
  // 5 units of half height over 360 px: 72 px a unit; a 100-px SVG is one unit wide.
  addSprite("red.svg", "Default", 0, Vec3(2.0f, 1.0f, 0.0f));
  // The sprite is now one unit right of the camera and one above it: 72 columns to the right of
  // the centre and 72 rows up.
  camera->transform().setLocalPosition(Vec3(1.0f, 0.0f, -10.0f));
  engine->runFrame();
  const Image frame = engine->renderer().captureFrame();
  EXPECT_TRUE(isRed(frame.pixel(640 + 72, 360 - 72)));
  // Half the sprite is 36 pixels, so 30 from its middle is still inside and the 40 tested next is
  // outside.
  EXPECT_TRUE(isRed(frame.pixel(640 + 72 + 30, 360 - 72 - 30)));
  EXPECT_FALSE(isRed(frame.pixel(640 + 72 + 40, 360 - 72)));
  EXPECT_FALSE(isRed(frame.pixel(640, 360)));
  // The sprite's mirror image below the centre: red here would mean that y runs down.
  EXPECT_FALSE(isRed(frame.pixel(640 + 72, 360 + 72)));
}

TEST_F(RendererTest, TintFlipsAndScaleFollowTheTransform) {
  SpriteRenderer& s = addSprite("red.svg", "Default", 0);
  // 3 × 0.5 units is 216 × 36 pixels, and the quarter turn makes it 36 × 216. A point 100 above
  // the centre is then inside (half of 216 is 108) and one 30 to the right is outside (half of 36
  // is 18); unturned, it would be the other way round.
  s.gameObject().transform().setLocalScale(Vec3(3.0f, 0.5f, 1.0f));
  s.gameObject().transform().setLocalRotation(rotationZ(90.0f));
  s.color = Color{1.0f, 1.0f, 1.0f, 0.5f};
  engine->runFrame();
  const Image frame = engine->renderer().captureFrame();
  // Turned a quarter: 3 units tall, half a unit wide, half see-through over green.
  const Color inside = frame.pixel(640, 360 - 100);
  EXPECT_NEAR(inside.r, 0.5f, 0.06f);
  EXPECT_NEAR(inside.g, 0.5f, 0.06f);
  EXPECT_FALSE(isRed(frame.pixel(640 + 30, 360)));
  EXPECT_NEAR(frame.pixel(640 + 30, 360).g, 1.0f, 0.01f);
}

// A body at rest lies a fraction of a degree off level: the lines of its art must stay straight,
// not step by a whole pixel where nearest sampling flips from one row to the next.
TEST_F(RendererTest, ArtAFractionOfADegreeOffLevelKeepsItsLinesStraight) {
  std::ofstream(content / "art" / "halves.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
      << R"(<rect width="100" height="50" fill="#0000ff"/><rect y="50" width="100" height="50" fill="#ff0000"/></svg>)";
  SpriteRenderer& s = addSprite("halves.svg", "Default", 0);
  s.gameObject().transform().setLocalScale(Vec3(5.0f, 1.0f, 1.0f));  // 360 × 72 pixels
  // Over 360 columns a slope of 0.25 degrees rises about 1.6 rows, enough for the line between the
  // halves to pass from one row to another within the columns compared.
  s.gameObject().transform().setLocalRotation(rotationZ(0.25f));
  engine->runFrame();
  const Image frame = engine->renderer().captureFrame();
  // The line between the halves crosses rows 350…370; a column's red there says where it is.
  auto lineIn = [&](int x) {
    // The rows summed lie inside the sprite, which is red below the line, so the sum is the number
    // of red rows, with a blended row counting as a fraction.
    float red = 0.0f;
    for (int y = 350; y <= 370; ++y) red += frame.pixel(x, y).r;
    return red;
  };
  float widestStep = 0.0f;
  // A straight line moves about 0.004 of a row from one column to the next, while a flip to the
  // next row moves a whole one, so a limit of 0.5 tells them apart. The columns stay inside the
  // sprite's 460 to 820, away from its ends.
  for (int x = 500; x < 780; ++x) widestStep = std::max(widestStep, std::abs(lineIn(x + 1) - lineIn(x)));
  EXPECT_LT(widestStep, 0.5f);
}

TEST_F(RendererTest, MissingImageLogsOnceAndDrawsNothing) {
  addSprite("nowhere.svg", "Default", 0);
  // A second sprite with the same file, and several frames, give the message every chance to come
  // again.
  addSprite("nowhere.svg", "Foreground", 0);
  for (int i = 0; i < 3; ++i) engine->runFrame();
  const Image frame = engine->renderer().captureFrame();
  EXPECT_NEAR(frame.pixel(640, 360).g, 1.0f, 0.01f);
  const auto& lines = engine->log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("nowhere.svg") != std::string::npos; }),
            1);
}

TEST_F(RendererTest, CullsSpritesOutsideTheView) {
  addSprite("red.svg", "Default", 0);
  // The view reaches 640 / 72, about 8.9 units, to each side, so a sprite at 40 is well outside.
  addSprite("blue.svg", "Default", 0, Vec3(40.0f, 0.0f, 0.0f));
  engine->runFrame();
  engine->renderer().captureFrame();
  // The renderer's own fragment and debug-line drawables are always in the list.
  EXPECT_EQ(engine->renderer().lastFrameStats().culled, 1);
  EXPECT_EQ(engine->renderer().lastFrameStats().drawn, 3);
}

TEST_F(RendererTest, TilesSideBySideLeaveNoSeamAtAnyZoom) {
  // Wide tiles as the backdrops use, meeting at x = 0 (the screen's middle column): at most
  // zooms the raster's aspect is a little off the art's, and its last column must still be
  // covered, or the green background shows through between the tiles.
  test::writeFlatSvg(content, "wide.svg", "#ff0000", 800, 300);
  // 800 SVG pixels are 8 units, so tiles centred at -4 and 4 touch at 0 without overlapping.
  addSprite("wide.svg", "Default", 0, Vec3(-4.0f, 0.0f, 0.0f));
  addSprite("wide.svg", "Default", 0, Vec3(4.0f, 0.0f, 0.0f));
  // The odd step gives nine zooms from 3 to 5.96, so the tiles' size in pixels is seldom a whole
  // number.
  for (float size = 3.0f; size < 6.0f; size += 0.37f) {
    camera->orthographicSize = size;
    const Image frame = engine->renderer().captureFrame();
    for (int x = 630; x < 650; ++x) EXPECT_TRUE(isRed(frame.pixel(x, 360))) << "column " << x << ", zoom " << size;
  }
}

TEST_F(RendererTest, OverdrawCountsEachLayersVisiblePixelsOverTheScreen) {
  // The screen is 1280 / 72 by 10 units; the background fill alone is 1.
  const Vec3 screenScale(1280.0f / 72.0f, 10.0f, 1.0f);
  struct Case {
    const char* name;
    std::vector<Vec3> positions;
    Vec3 scale;
    double overdraw;
  };
  // Each sprite adds the share of the screen it covers to the background's 1. Two screen-sized
  // ones give 3, as the hidden one is painted too. The one centred on the right edge, at 640 / 72
  // units, shows half of itself and adds 0.5; what lies off screen adds nothing.
  const std::vector<Case> cases = {
      {"nothing drawn", {}, Vec3(1.0f), 1.0},
      {"one unit", {Vec3(0.0f)}, Vec3(1.0f), 1.0 + 72.0 * 72.0 / (1280.0 * 720.0)},
      {"screen-sized", {Vec3(0.0f)}, screenScale, 2.0},
      {"two screen-sized", {Vec3(0.0f), Vec3(0.0f)}, screenScale, 3.0},
      {"half off the right edge", {Vec3(640.0f / 72.0f, 0.0f, 0.0f)}, screenScale, 1.5},
      {"off screen", {Vec3(40.0f, 0.0f, 0.0f)}, Vec3(1.0f), 1.0},
  };
  for (const Case& c : cases) {
    // A new engine for each case, or the sprites of the cases before it would be counted as well.
    SetUp();
    for (const Vec3& p : c.positions) addSprite("red.svg", "Default", 0, p).transform().setLocalScale(c.scale);
    engine->renderer().captureFrame();
    EXPECT_NEAR(engine->renderer().lastFrameStats().overdraw, c.overdraw, 0.01) << c.name;
  }
}

TEST_F(RendererTest, DisabledSpriteIsNotDrawn) {
  SpriteRenderer& s = addSprite("red.svg", "Default", 0);
  s.setEnabled(false);
  engine->runFrame();
  EXPECT_NEAR(engine->renderer().captureFrame().pixel(640, 360).g, 1.0f, 0.01f);
  // The same component is switched back on, so being disabled must not have lost its place in the
  // renderer.
  s.setEnabled(true);
  engine->runFrame();
  EXPECT_TRUE(isRed(engine->renderer().captureFrame().pixel(640, 360)));
}

TEST_F(RendererTest, SpritesMadeTogetherOnAFirstFrameLookAsWhenMadeOneByOne) {
  // Shaded art, so a raster made at another size or cut short would show.
  auto writeBall = [&] {
    std::ofstream(content / "art" / "ball.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<defs><radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ffe08a\"/>"
           "<stop offset=\"1\" stop-color=\"#7a2b00\"/></radialGradient></defs>"
           "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"url(#g)\" stroke=\"#301000\" stroke-width=\"3\"/></svg>";
  };
  struct Placed {
    const char* file;
    Vec3 position;
    float scale;
  };
  // ball.svg twice at one size: one raster for both.
  const Placed placed[] = {{"ball.svg", Vec3(-4.0f, 1.0f, 0.0f), 1.3f}, {"ball.svg", Vec3(4.0f, 1.0f, 0.0f), 1.3f},
                           {"ball.svg", Vec3(0.0f, -2.0f, 0.0f), 3.1f}, {"red.svg", Vec3(-6.0f, -3.0f, 0.0f), 0.7f},
                           {"blue.svg", Vec3(6.0f, 3.0f, 0.0f), 2.2f}};
  // Adds the sprites at `grow` times their listed scale and returns their transforms in the order
  // of `placed`, so that one index serves both.
  auto place = [&](float grow) {
    std::vector<Transform*> transforms;
    for (const Placed& p : placed) {
      Transform& t = addSprite(p.file, "Default", 0, p.position).transform();
      t.setLocalScale(Vec3(p.scale * grow, p.scale * grow, 1.0f));
      transforms.push_back(&t);
    }
    return transforms;
  };
  writeBall();
  // Nothing has been drawn by this engine yet, so the next capture needs all the rasters in one
  // frame.
  place(1.0f);
  const Image together = engine->renderer().captureFrame();

  // The same sprites first drawn at other sizes, then shrunk to these: each raster is made on
  // its own, in the frame that needs it.
  SetUp();
  writeBall();
  // The transforms must come from this second engine; those placed before SetUp() went with the
  // first.
  const std::vector<Transform*> transforms = place(1.7f);
  engine->renderer().captureFrame();
  for (std::size_t i = 0; i < transforms.size(); ++i)
    transforms[i]->setLocalScale(Vec3(placed[i].scale, placed[i].scale, 1.0f));
  const Image oneByOne = engine->renderer().captureFrame();

  // Two empty pictures would also be equal, which is why a pixel is checked after the comparison.
  ASSERT_EQ(together.rgba.size(), oneByOne.rgba.size());
  EXPECT_TRUE(together.rgba == oneByOne.rgba);
  // The big ball's light centre, not the green behind it.
  const Color centre = together.pixel(640, 504);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.b, 0.7f);
}

// Reads a number stored with its highest byte first, as PNG does: 00 00 05 00 is 5 * 256 = 1280.
// Each byte is widened to 32 unsigned bits before the shift; promoted to int instead, a byte of
// 0x80 or more would reach the sign bit.
std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

TEST(RenderDemo, HeadlessScreenshotIsAVariedPngOfTheDesignSize) {
  const test::ScratchContent data;
  EngineConfig c;
  c.headless = true;
  c.quietLog = true;
  // Only the data folder is a scratch one. The content folder keeps its default, since the demo
  // scene is to be found there.
  c.dataDir = data.str();
  registerEngineComponents();
  Engine engine(c);
  ASSERT_TRUE(engine.loadSceneNow("RenderDemo")) << engine.lastSceneError();
  for (int i = 0; i < 90; ++i) engine.runFrame();

  const Image frame = engine.renderer().captureFrame();
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  // One pixel in every 8 × 8 block gives 160 * 90 = 14400 samples. Each is packed into one number
  // without its alpha, and the set counts the different ones; a blank frame or a few flat shapes
  // would stay far below 200.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 720; y += 8)
    for (int x = 0; x < 1280; x += 8) {
      const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
      colours.insert((std::uint32_t{frame.rgba[i]} << 16) | (std::uint32_t{frame.rgba[i + 1]} << 8) | frame.rgba[i + 2]);
    }
  EXPECT_GT(colours.size(), 200u);
  EXPECT_FALSE(engine.log().contains("not found"));

  const std::string file = (data.path() / "shot.png").string();
  ASSERT_TRUE(engine.renderer().saveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  // Just enough of a PNG for its size: an 8-byte signature with the letters at bytes 1 to 3, the
  // first chunk's length and type, then width at byte 16 and height at byte 20.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
  EXPECT_EQ(bigEndian32(header + 16), 1280u);
  EXPECT_EQ(bigEndian32(header + 20), 720u);
}

}  // namespace
}  // namespace pelloran

namespace pelloran {
namespace {

TEST(RendererWindow, WindowPathDrawsPresentsAndCapturesOnTheDummyDriver) {
  // SDL's dummy video driver gives a real window and renderer without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  test::writeFlatSvg(content, "red.svg", "#ff0000", 100, 100);
  // `headless` is left at its default here, as it is the window's path that is tested.
  EngineConfig c;
  c.quietLog = true;
  c.contentDir = content.string();
  c.dataDir = content.string();
  registerEngineComponents();
  Engine engine(c);
  test::addMainCamera(engine);
  engine.createObject("Red").addComponent<SpriteRenderer>().sprite = "red.svg";
  for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 60.0f);
  if (!engine.renderer().hasWindow()) GTEST_SKIP() << "no dummy video driver in this SDL";
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_FALSE(engine.time().paused);
  const Image frame = engine.renderer().captureFrame();
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  EXPECT_GT(frame.pixel(640, 360).r, 0.9f);
  EXPECT_LT(frame.pixel(640, 360).g, 0.1f);
  // Window points map back onto the design screen, y up.
  const Vec2 p = engine.renderer().windowToScreen(Vec2(0.0f, 0.0f));
  // The window's top left corner is the top of the screen, which is y = 720 when y runs up.
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.y, 720.0f, 1e-3f);
}


/// Draws nothing; notes whether its start() had run when it was first drawn.
class FirstDrawWatch : public DrawableComponent {
 public:
  static void reflect(TypeInfo& type) { Reflector<FirstDrawWatch>(type, "FirstDrawWatch"); }
  void start() override { started = true; }
  void draw(RenderContext&) override {
    // Only the first draw is noted, and it has to be read before `drawn` is set; later draws come
    // after start() and would hide a first one that came too early.
    if (!drawn) drawnAfterStart = started;
    drawn = true;
  }
  bool started = false;
  bool drawn = false;
  bool drawnAfterStart = false;
};

TEST(RendererWindow, AWindowsFirstFrameShowsTheSceneAsItsStartsLeftIt) {
  const testing::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  EngineConfig c;
  c.quietLog = true;
  c.contentDir = content.string();
  c.dataDir = content.string();
  // Makes run() return after a single frame, so that the first picture is also the last.
  c.frames = 1;
  registerEngineComponents();
  // The component exists only in this test, so registerEngineComponents() does not cover it.
  TypeRegistry::ensure<FirstDrawWatch>();
  Engine engine(c);
  if (!engine.renderer().hasWindow()) GTEST_SKIP() << "no dummy video driver in this SDL";
  test::addMainCamera(engine);
  const FirstDrawWatch& watch = engine.createObject("Watch").addComponent<FirstDrawWatch>();
  EXPECT_EQ(engine.run(), 0);
  EXPECT_TRUE(watch.drawn);
  EXPECT_TRUE(watch.drawnAfterStart) << "drawn before Start(), the scene would show for a frame as stored";
  // Were the first picture drawn as an extra frame before the loop, the count would not be the one
  // that was asked for.
  EXPECT_EQ(engine.time().frameCount, 1) << "one frame asked for, the first shown among them";
}

}  // namespace
}  // namespace pelloran
