#include "tools/soundmaker/dsp_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelloran::soundmaker {
namespace {

// The home-made functions stand in for libm so output is identical everywhere; they must still
// be accurate well beyond what 16-bit audio can show.
TEST(DspMath, SineAndCosineMatchTheLibraryAcrossManyTurns) {
  for (double x = -200.0; x <= 200.0; x += 0.0137) {
    ASSERT_NEAR(dsin(x), std::sin(x), 1e-12) << x;
    ASSERT_NEAR(dcos(x), std::cos(x), 1e-12) << x;
  }
  for (double t : {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0, -0.25}) {
    EXPECT_NEAR(sinTurns(t), std::sin(t * kTwoPi), 1e-15) << t;
  }
}

TEST(DspMath, ExponentialsMatchTheLibrary) {
  for (double x = -700.0; x <= 700.0; x += 0.731) {
    ASSERT_NEAR(dexp(x) / std::exp(x), 1.0, 1e-13) << x;
  }
  EXPECT_EQ(dexp(-800.0), 0.0);
  EXPECT_NEAR(dtanh(0.5), std::tanh(0.5), 1e-15);
  EXPECT_EQ(dtanh(30.0), 1.0);
  EXPECT_NEAR(midiToHz(69.0), 440.0, 1e-9);
  EXPECT_NEAR(midiToHz(57.0), 220.0, 1e-9);
  EXPECT_NEAR(midiToHz(60.0), 261.6255653, 1e-6);
  EXPECT_NEAR(dbToGain(-6.0), 0.5011872336, 1e-9);
}

}  // namespace
}  // namespace pelloran::soundmaker
