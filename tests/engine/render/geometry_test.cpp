#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/drawable.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

// A smooth gradient: a texel or two of sampling difference changes a pixel by a unit or two,
// while a wrongly mapped picture changes it by far more.
Image gradient(int size) {
  Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / (size - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (size - 1));
      p[2] = 128;
      p[3] = 255;
    }
  return image;
}

// One textured rectangle on the screen, drawn either as a plain copy or as two triangles.
struct PanelCase {
  const char* name;
  int textureSize;
  Vec2 topLeft;
  Vec2 size;
  glm::vec4 source;  // x, y, width, height in 0…1
};

class Panel final : public Drawable {
 public:
  PanelCase shape{};
  bool asTriangles = false;
  TextureRef texture;

  SortKey sortKey() const override { return SortKey{4, 0}; }
  DrawSpace space() const override { return DrawSpace::Screen; }
  void draw(RenderContext& context) override {
    if (!texture.valid()) texture = context.createTexture(gradient(shape.textureSize));
    if (!asTriangles) {
      TextureQuad quad;
      quad.texture = texture;
      quad.center = shape.topLeft + shape.size * 0.5f;
      quad.size = shape.size;
      quad.source = shape.source;
      context.drawTexture(quad);
      return;
    }
    const Vec2 p = shape.topLeft, s = shape.size;
    const Vec2 uv0(shape.source.x, shape.source.y), uv1 = uv0 + Vec2(shape.source.z, shape.source.w);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // A quarter pixel off square keeps the renderer from turning the pair back into a copy; it
    // rounds to the same pixel, so the picture must come out the same.
    const RenderVertex corners[4] = {{p, white, uv0},
                                     {Vec2(p.x + s.x + 0.25f, p.y), white, Vec2(uv1.x, uv0.y)},
                                     {p + s, white, uv1},
                                     {Vec2(p.x, p.y + s.y), white, Vec2(uv0.x, uv1.y)}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    context.drawGeometry(corners, indices, texture);
  }
};

Image capture(Engine& engine, const PanelCase& shape, bool asTriangles) {
  Panel panel;
  panel.shape = shape;
  panel.asTriangles = asTriangles;
  engine.renderer().addDrawable(panel);
  Image frame = engine.renderer().captureFrame();
  engine.renderer().removeDrawable(panel);
  return frame;
}

// Pixels inside the panel (a few pixels in from its edges, within the frame) that differ
// visibly between the two frames.
int differingPixels(const Image& a, const Image& b, const PanelCase& shape) {
  const int x0 = std::max(0, static_cast<int>(shape.topLeft.x) + 3);
  const int y0 = std::max(0, static_cast<int>(shape.topLeft.y) + 3);
  const int x1 = std::min(a.width, static_cast<int>(shape.topLeft.x + shape.size.x) - 3);
  const int y1 = std::min(a.height, static_cast<int>(shape.topLeft.y + shape.size.y) - 3);
  int differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color p = a.pixel(x, y), q = b.pixel(x, y);
      const float d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (d > 12.0f / 255.0f) ++differing;
    }
  return differing;
}

TEST(GeometryTest, LargeTexturedTrianglesMatchAPlainCopy) {
  const PanelCase cases[] = {
      {"a panel over the screen's edges", 1024, Vec2(-200.0f, -100.0f), Vec2(1700.0f, 900.0f), {0.0f, 0.0f, 1.0f, 1.0f}},
      {"a 2048-texel picture over the whole screen", 2048, Vec2(0.0f), Vec2(1280.0f, 720.0f), {0.0f, 0.0f, 1.0f, 1.0f}},
      {"the far corner of a big picture", 2048, Vec2(40.0f, 20.0f), Vec2(1200.0f, 680.0f), {0.5f, 0.5f, 0.5f, 0.5f}},
      {"a small panel", 256, Vec2(300.0f, 200.0f), Vec2(400.0f, 250.0f), {0.0f, 0.0f, 1.0f, 1.0f}},
  };
  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  auto engine = test::headlessEngine(content);
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Image copy = capture(*engine, c, false);
    const Image triangles = capture(*engine, c, true);
    ASSERT_EQ(copy.width, 1280);
    ASSERT_EQ(triangles.width, 1280);
    // The copy really drew the panel (green grows downwards, red to the right).
    const Color topLeft = copy.pixel(std::max(4, static_cast<int>(c.topLeft.x) + 4), std::max(4, static_cast<int>(c.topLeft.y) + 4));
    const Color bottomRight = copy.pixel(std::min(1275, static_cast<int>(c.topLeft.x + c.size.x) - 4),
                                         std::min(715, static_cast<int>(c.topLeft.y + c.size.y) - 4));
    EXPECT_GT(bottomRight.r - topLeft.r, 0.2f);
    EXPECT_GT(bottomRight.g - topLeft.g, 0.2f);
    // No torn diagonal, shifted copy or crack: at most a stray pixel in ten thousand.
    EXPECT_LE(differingPixels(copy, triangles, c), 1280 * 720 / 10000);
  }
}

// A tiled line's texture coordinates land a rounding error past 1 at some tile ends; the whole
// line must still be drawn, not refused.
TEST(GeometryTest, TiledLineDrawsWhereItsTileEndsRoundPastTheTexture) {
  const test::ScratchContent scratch;
  const std::filesystem::path& content = scratch.path();
  test::writeFlatSvg(content, "red.svg", "#ff0000", 50, 50);
  auto engine = test::headlessEngine(content);
  test::addMainCamera(*engine, Vec3(0.0f, 0.0f, -10.0f), 5.0f).background = Color{0.0f, 0.0f, 0.0f, 1.0f};
  LineRenderer& line = engine->createObject("Line").addComponent<LineRenderer>();
  line.positions = {Vec3(-5.5f, -1.6f, 0.0f), Vec3(-4.0f, 0.2f, 0.0f), Vec3(-2.5f, 1.3f, 0.0f), Vec3(-1.0f, 1.8f, 0.0f),
                    Vec3(0.5f, 1.7f, 0.0f), Vec3(2.0f, 1.0f, 0.0f), Vec3(3.2f, 0.0f, 0.0f)};
  line.texture = "red.svg";
  line.textureScale = Vec2(3.0f, 1.0f);
  line.startWidth = line.endWidth = 0.3f;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  line.buildGeometry(vertices, indices);
  ASSERT_TRUE(std::any_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.uv.x > 1.0f; }))
      << "the case no longer rounds past 1; pick points that do";
  engine->runFrame();
  const Image frame = engine->renderer().captureFrame();
  // Both ends of the line and its top (world (-1, 1.8) → pixel (568, 230)) are red.
  const Vec2 points[] = {{-5.3f, -1.35f}, {-1.0f, 1.8f}, {3.0f, 0.17f}};
  for (Vec2 p : points) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
    const Color c = frame.pixel(static_cast<int>(640.0f + 72.0f * p.x), static_cast<int>(360.0f - 72.0f * p.y));
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.2f);
  }
}

}  // namespace
}  // namespace pelloran
