// A start's first backdrop is kept in the cache folder, and the next start shows its first frame
// from it: only while it would show exactly what drawing everything shows. Drawables that come to
// rest join the backdrop without the rest being drawn again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

bool samePicture(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height && a.rgba == b.rgba; }

class KeptBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeFlatSvg(content, "sky.svg", "#3060c0", 1400, 800);
    test::writeFlatSvg(content, "hill.svg", "#208030", 400, 200);
    test::writeFlatSvg(content, "ball.svg", "#e02020", 50, 50);
  }

  struct Start {
    std::unique_ptr<Engine> engine;
    SpriteRenderer* sky = nullptr;
    SpriteRenderer* hill = nullptr;
    SpriteRenderer* ball = nullptr;
    Renderer& renderer() { return engine->renderer(); }
  };

  // A still sky and hill behind a ball that moves every frame, as a start brings them.
  Start start(Vec3 eye = Vec3(0.0f, 0.0f, -10.0f)) {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.contentDir = content.string();
    c.dataDir = content.string();
    c.cacheDir = (content / "cache").string();
    registerEngineComponents();
    Start s{std::make_unique<Engine>(c)};
    test::addMainCamera(*s.engine, eye, 5.0f);
    s.sky = &sprite(*s.engine, "Sky", "sky.svg", Vec3(0.0f), 0);
    s.hill = &sprite(*s.engine, "Hill", "hill.svg", Vec3(2.0f, -2.0f, 0.0f), 1);
    s.ball = &sprite(*s.engine, "Ball", "ball.svg", Vec3(-3.0f, 0.0f, 0.0f), 2);
    return s;
  }

  static SpriteRenderer& sprite(Engine& engine, const char* name, const char* file, Vec3 at, int order) {
    GameObject& o = engine.createObject(name);
    o.transform().setLocalPosition(at);
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.sprite = file;
    r.orderInLayer = order;
    return r;
  }

  // One frame, the ball a step further on.
  static Image frame(Start& s) {
    Transform& ball = s.ball->gameObject().transform();
    ball.setLocalPosition(ball.localPosition() + Vec3(0.25f, 0.0f, 0.0f));
    return s.renderer().captureFrame();
  }

  // A start of three frames: drawn directly, composed (and kept), copied.
  Image firstFrameOfARun() {
    Start s = start();
    const Image first = frame(s);
    frame(s);
    frame(s);
    heldInARun = s.renderer().lastFrameStats().fromBackdrop;
    return first;
  }

  // The same frame drawn with every drawable drawn.
  static Image drawnInFull(Start& s) {
    s.renderer().setBackdropCache(false);
    const Image direct = s.renderer().captureFrame();
    s.renderer().setBackdropCache(true);
    return direct;
  }

  fs::path keptFile() const { return content / "cache" / "backdrop.kept"; }

  const test::ScratchContent scratch;
  const fs::path& content = scratch.path();
  /// How many leading drawables the backdrop of firstFrameOfARun() held: the sky, the hill and
  /// the renderer's (empty) fragments.
  int heldInARun = 0;
};

TEST_F(KeptBackdropTest, TheNextStartShowsItsFirstFrameFromTheKeptBackdrop) {
  const Image earlier = firstFrameOfARun();
  ASSERT_TRUE(fs::exists(keptFile()));
  const auto keptAt = fs::last_write_time(keptFile());

  Start s = start();
  const Image first = frame(s);
  EXPECT_GE(heldInARun, 2);
  EXPECT_EQ(s.renderer().lastFrameStats().fromBackdrop, heldInARun);
  EXPECT_TRUE(samePicture(first, earlier));
  const Image second = frame(s);
  EXPECT_TRUE(samePicture(second, drawnInFull(s)));
  // The hill changes: the backdrop is composed again without the rasters the first frame skipped.
  s.hill->color = Color{1.0f, 0.5f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    const Image cached = s.renderer().captureFrame();
    EXPECT_TRUE(samePicture(cached, drawnInFull(s))) << "frame " << i;
  }
  EXPECT_EQ(fs::last_write_time(keptFile()), keptAt) << "a start that used the kept backdrop keeps no other";
}

TEST_F(KeptBackdropTest, ADrawableThatComesToRestIsDrawnOntoTheBackdropAlone) {
  Start s = start();
  frame(s);
  frame(s);
  const Renderer::FrameStats composing = s.renderer().lastFrameStats();
  ASSERT_TRUE(composing.backdropComposed);
  frame(s);
  // The ball stops: the next frame finds it still and adds it to what the texture holds.
  const Image growing = s.renderer().captureFrame();
  const Renderer::FrameStats grown = s.renderer().lastFrameStats();
  EXPECT_TRUE(grown.backdropComposed);
  EXPECT_GT(grown.fromBackdrop, composing.fromBackdrop);
  EXPECT_LT(grown.overdraw, composing.overdraw - 0.5) << "the sky and the hill are not drawn again";
  EXPECT_TRUE(samePicture(growing, drawnInFull(s)));
}

TEST_F(KeptBackdropTest, AKeptBackdropThatWouldDifferIsNotUsed) {
  const struct {
    const char* change;
    std::function<void(const fs::path& kept, const fs::path& art)> make;
    Vec3 eye;
  } changes[] = {
      {"an art file it was drawn from edited",
       [](const fs::path&, const fs::path& art) {
         test::writeFlatSvg(art.parent_path(), "hill.svg", "#c0c020", 400, 200);
         std::ofstream(art / "hill.svg", std::ios::app) << "<!-- edited -->";
       },
       Vec3(0.0f, 0.0f, -10.0f)},
      {"the camera elsewhere", [](const fs::path&, const fs::path&) {}, Vec3(1.0f, 0.0f, -10.0f)},
      {"the file cut short", [](const fs::path& kept, const fs::path&) { fs::resize_file(kept, fs::file_size(kept) / 2); },
       Vec3(0.0f, 0.0f, -10.0f)},
      {"the header garbled",
       [](const fs::path& kept, const fs::path&) {
         std::fstream(kept, std::ios::in | std::ios::out | std::ios::binary).write("pelloran-backdrop 9", 19);
       },
       Vec3(0.0f, 0.0f, -10.0f)},
      {"the file empty", [](const fs::path& kept, const fs::path&) { std::ofstream(kept, std::ios::trunc); },
       Vec3(0.0f, 0.0f, -10.0f)},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    fs::remove_all(content / "cache");
    test::writeFlatSvg(content, "hill.svg", "#208030", 400, 200);
    firstFrameOfARun();
    ASSERT_TRUE(fs::exists(keptFile()));
    c.make(keptFile(), content / "art");

    Start s = start(c.eye);
    const Image first = frame(s);
    EXPECT_EQ(s.renderer().lastFrameStats().fromBackdrop, 0);
    EXPECT_TRUE(samePicture(first, drawnInFull(s)));
    frame(s);
    frame(s);
    // This start kept its own first backdrop instead; the next one starts from it.
    Start next = start(c.eye);
    frame(next);
    EXPECT_EQ(next.renderer().lastFrameStats().fromBackdrop, heldInARun);
  }
}

}  // namespace
}  // namespace pelloran
