#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/view_mapping.h"

namespace pelloran {
namespace {

// The drawn area and the area a screenshot reads are one rectangle; at a window size that does
// not divide evenly its edges must still round alike, or a screenshot takes a row of the bars.
TEST(LetterboxTest, ContentRectFillsTheDesignAspectWithEvenBars) {
  const Vec2 outputs[] = {{1280.0f, 720.0f}, {1000.0f, 800.0f}, {1400.0f, 700.0f}, {1111.0f, 777.0f}, {2560.0f, 1600.0f}};
  for (Vec2 out : outputs) {
    SCOPED_TRACE(testing::Message() << out.x << " x " << out.y);
    ViewMapping v;
    v.outputSize = out;
    v.designScale = std::min(out.x / 1280.0f, out.y / 720.0f);
    v.contentOffset = (out - Vec2(1280.0f, 720.0f) * v.designScale) * 0.5f;
    const PixelRect r = v.contentRect();
    const int right = static_cast<int>(out.x) - (r.x + r.w);
    const int bottom = static_cast<int>(out.y) - (r.y + r.h);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(std::abs(r.x - right), 1);
    EXPECT_LE(std::abs(r.y - bottom), 1);
    EXPECT_TRUE(r.x == 0 || r.y == 0);  // bars on one axis only
    EXPECT_NEAR(static_cast<float>(r.w) / static_cast<float>(r.h), 16.0f / 9.0f, 0.01f);
  }
}

}  // namespace
}  // namespace pelloran
