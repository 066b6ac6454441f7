/*
 * Checks the geometry a LineRenderer builds by reading the numbers themselves; no picture is
 * drawn. The fixture puts one line on an object of a headless engine, and each test sets the
 * line's fields, calls build() and looks at the vertices and indices it filled. The tests count on
 * four vertices and six indices a piece, in order along the line, so a change to that layout has
 * to be followed in pieceU() and pieceStartX() too.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/engine/render/render_test_support.h"

namespace pelloran {
namespace {

class LineRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = test::headlessEngine(content.path());
    line = &engine->createObject("Line").addComponent<LineRenderer>();
  }
  void build() { line->buildGeometry(vertices, indices); }
  // u at the start and end of the i-th piece (4 vertices each: start left/right, end left/right).
  Vec2 pieceU(std::size_t i) const { return Vec2(vertices[4 * i].uv.x, vertices[4 * i + 2].uv.x); }
  // The mean of the left and right vertex cancels the width and leaves the point on the line's
  // centre.
  float pieceStartX(std::size_t i) const { return 0.5f * (vertices[4 * i].position.x + vertices[4 * i + 1].position.x); }

  // Declared before the engine, so destroyed after it: the folder outlives the engine that was
  // given its path.
  const test::ScratchContent content;
  std::unique_ptr<Engine> engine;
  LineRenderer* line = nullptr;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
};

TEST_F(LineRendererTest, TextureRepeatsByTextureScaleAcrossPoints) {
  // 2.25 units, two repeats a unit: tiles at 0, 0.5, 1 (also a point), 1.5, 2 (a partial 0.25).
  line->positions = {Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(2.25f, 0.0f, 0.0f)};
  line->textureScale = Vec2(2.0f, 1.0f);
  line->startWidth = line->endWidth = 0.2f;
  build();
  ASSERT_EQ(vertices.size(), 5u * 4u);
  ASSERT_EQ(indices.size(), 5u * 6u);
  const float starts[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(pieceStartX(i), starts[i], 1e-4f);
    EXPECT_NEAR(pieceU(i).x, 0.0f, 1e-4f);
    // The last piece covers 2 to 2.25, half of a 0.5-unit tile, so its u stops at 0.25 × 2 = 0.5.
    EXPECT_NEAR(pieceU(i).y, i < 4 ? 1.0f : 0.5f, 1e-4f);
    // v runs across the band: 0 on the left (here +y), 1 on the right.
    EXPECT_FLOAT_EQ(vertices[4 * i].uv.y, 0.0f);
    EXPECT_FLOAT_EQ(vertices[4 * i + 1].uv.y, 1.0f);
    EXPECT_NEAR(vertices[4 * i].position.y, 0.1f, 1e-4f);
    EXPECT_NEAR(vertices[4 * i + 1].position.y, -0.1f, 1e-4f);
  }
}

TEST_F(LineRendererTest, StretchedTextureAndWidthAndColourRunAlongTheLine) {
  line->positions = {Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 3.0f, 0.0f), Vec3(4.0f, 3.0f, 0.0f)};
  // A horizontal scale of 0 stretches the texture once over the whole line: the segments are 3 and
  // 4 units long, so the corner has u = 3 / 7.
  line->textureScale = Vec2(0.0f, 1.0f);
  line->startWidth = 1.0f;
  line->endWidth = 0.0f;
  line->startColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
  line->endColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
  build();
  ASSERT_EQ(vertices.size(), 8u);  // one piece a segment
  EXPECT_NEAR(vertices[0].uv.x, 0.0f, 1e-5f);
  EXPECT_NEAR(vertices[2].uv.x, 3.0f / 7.0f, 1e-5f);
  EXPECT_NEAR(vertices[6].uv.x, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(vertices[0].position - vertices[1].position), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::length(vertices[6].position - vertices[7].position), 0.0f, 1e-4f);
  // Colour runs by distance too: 3 / 7 of the way along, red has fallen to 1 - 3 / 7 = 4 / 7.
  EXPECT_NEAR(vertices[2].color.r, 4.0f / 7.0f, 1e-4f);
  EXPECT_NEAR(vertices[6].color.b, 1.0f, 1e-4f);
  // The pieces share the corner's edge.
  EXPECT_NEAR(glm::length(vertices[2].position - vertices[4].position), 0.0f, 1e-5f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  line->useWorldSpace = false;
  line->positions = {Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)};
  line->gameObject().transform().setLocalPosition(Vec3(5.0f, 2.0f, 0.0f));
  line->textureScale = Vec2(0.0f, 1.0f);
  build();
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_NEAR(vertices[0].position.x, 5.0f, 1e-5f);
  EXPECT_NEAR(vertices[2].position.x, 6.0f, 1e-5f);
  EXPECT_NEAR(0.5f * (vertices[0].position.y + vertices[1].position.y), 2.0f, 1e-5f);
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
  line->positions = {Vec3(1.0f, 1.0f, 0.0f)};
  build();
  EXPECT_TRUE(vertices.empty());
  // Two points in one place pass the count, but their segment has no length and so no direction to
  // lay a width across.
  line->positions = {Vec3(1.0f, 1.0f, 0.0f), Vec3(1.0f, 1.0f, 0.0f)};
  build();
  EXPECT_TRUE(indices.empty());
}

}  // namespace
}  // namespace pelloran
