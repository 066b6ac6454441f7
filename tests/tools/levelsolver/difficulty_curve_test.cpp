// The curve's figures from made-up levels: a rising world meets them, a falling one misses them.

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/levelsolver/difficulty_curve.h"
#include "tools/levelsolver/difficulty_table.h"

namespace pelloran::levelsolver {
namespace {

TEST(RankCorrelation, IsOneForTheSameOrderMinusOneForTheReverseAndSharesTies) {
  EXPECT_FLOAT_EQ(rankCorrelation({1, 2, 3, 4}, {10, 20, 30, 40}), 1.0f);
  EXPECT_FLOAT_EQ(rankCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1.0f);
  // Ties share their mean rank: {1, 1, 2, 2} ranks as 1.5, 1.5, 3.5, 3.5. Against ranks 1 to 4 the
  // products of the deviations sum to 4 and the squares to 5 and 4, so the result is 4 / sqrt(20)
  // = 0.894.
  EXPECT_NEAR(rankCorrelation({1, 2, 3, 4}, {1, 1, 2, 2}), 0.894f, 1e-3f);
  // With all values tied the ranks do not vary and the formula would divide by zero; the expected
  // answer is 0.
  EXPECT_EQ(rankCorrelation({1, 2, 3}, {5, 5, 5}), 0.0f);
}

/// Every level in play order, cleared by `share(world, place in world, levels in world)`.
template <class Share>
std::vector<CurvePoint> curveOf(Share share) {
  std::vector<CurvePoint> points;
  for (World world : {World::Forest, World::Desert, World::Snow}) {
    const auto levels = levelsOfWorld(world);
    for (std::size_t i = 0; i < levels.size(); ++i)
      points.push_back({levels[i], share(world, static_cast<float>(i) / static_cast<float>(levels.size()))});
  }
  return points;
}

TEST(Curve, ARisingOrderWithHarderWorldsMeetsEveryFigure) {
  const Curve curve = measureCurve(curveOf([](World world, float along) {
    // A falling clear share means rising difficulty. Each world starts harder than the one before,
    // and since `along` stays below 1, even the last snow level keeps a share above 0.1.
    const float start = world == World::Forest ? 0.95f : world == World::Desert ? 0.8f : 0.7f;
    return start - 0.6f * along;
  }));
  EXPECT_TRUE(curve.misses().empty()) << describe(curve);
  EXPECT_NE(describe(curve).find("Every figure meets the design."), std::string::npos);
}

TEST(Curve, ReversedWorldsAndAnUnnamedWallAreMissed) {
  std::vector<CurvePoint> points = curveOf([](World world, float along) {
    // Snow starts at 0.95 against 0.8 for the others, so the last world is the easiest.
    const float start = world == World::Snow ? 0.95f : 0.8f;
    return std::max(0.0f, start - 0.5f * along);
  });
  // The one level that no throw clears. All other shares stay above 0.8 - 0.5 = 0.3, so this is
  // the only wall the text can name.
  points[10].clearShare = 0.0f;
  const Curve curve = measureCurve(points);
  const std::string text = describe(curve);
  EXPECT_NE(text.find("S: median difficulty"), std::string::npos) << text;
  EXPECT_NE(text.find("N: walls whose note names no challenge: " + std::to_string(points[10].level)), std::string::npos)
      << text;
  // Naming the challenge excuses the wall but leaves its share at zero, so exactly one miss goes
  // and those of the reversed worlds stay.
  points[10].namedChallenge = true;
  EXPECT_EQ(measureCurve(points).misses().size(), curve.misses().size() - 1);
}

}  // namespace
}  // namespace pelloran::levelsolver
