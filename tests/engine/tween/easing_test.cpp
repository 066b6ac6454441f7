/*
 * Checks the easing curves against a table of known values, then against rules that hold for whole
 * groups of curves: exact ends, no jump near them, and a steady climb where a curve neither
 * overshoots nor bounces. The tests loop over the same table, so a new ease needs a row there to
 * be covered.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <string>

namespace pelloran {
namespace {

// One row per ease, with the curve's value at a quarter and at half of its time. The name labels
// failures, since the loops would otherwise not show which curve was wrong.
struct EaseCase {
  Ease ease;
  const char* name;
  float atQuarter;
  float atHalf;
};

// Values worked out by hand from the standard curves (overshoot 1.70158; elastic amplitude 1,
// period 0.3, and 0.45 for the in-out curve).
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.7626953f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f},
    {Ease::InCirc, "InCirc", 0.0317542f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.015625f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.0119694f, 0.5f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.4726562f, 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f},
};

TEST(Easing, TableCoversEveryEase) {
  ASSERT_EQ(std::size(kCases), static_cast<std::size_t>(kEaseCount));
  // Rows must stand in the order of the enum, counted from 0, so a swapped or repeated row shows
  // up here.
  for (int i = 0; i < kEaseCount; ++i)
    EXPECT_EQ(static_cast<int>(kCases[i].ease), i) << kCases[i].name;
}

TEST(Easing, EndPointsAreExactAndMidpointsMatchTheCurves) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(evaluateEase(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.atQuarter, 2e-6f);
    EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 2e-6f);
  }
}

TEST(Easing, CurvesWithoutOvershootStayInRangeAndNeverTurnBack) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    if (!easeStaysInRange(c.ease)) continue;
    // Bounces stay between 0 and 1 but fall back on the way, so they get the range check without
    // the climbing one.
    const bool bounces =
        c.ease == Ease::InBounce || c.ease == Ease::OutBounce || c.ease == Ease::InOutBounce;
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float v = evaluateEase(c.ease, static_cast<float>(i) / 1000.0f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      if (!bounces) {
        EXPECT_GE(v, previous - 1e-6f) << "at " << i;
      }
      previous = v;
    }
  }
}

TEST(Easing, CurvesNearTheEndsAreContinuous) {
  // A jump at either end would show as a snap when a tween starts or lands.
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The tolerance has to allow for steep curves: OutCirc at 1e-6 is already the square root of
    // about 2e-6, or 0.0014, and InExpo starts near 2 to the power -10, about 0.00098.
    EXPECT_NEAR(evaluateEase(c.ease, 1e-6f), 0.0f, 2e-3f);
    EXPECT_NEAR(evaluateEase(c.ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
  }
}

}  // namespace
}  // namespace pelloran
