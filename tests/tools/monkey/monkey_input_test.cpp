/*
 * Checks that random input can be repeated: two generators with one seed must give the same events
 * over 5000 frames, another seed must differ, and the run must contain each kind of event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/monkey/monkey_input.h"

namespace pelloran::monkey {
namespace {

std::vector<InputEvent> frames(std::uint64_t seed, int count) {
  MonkeyInput input(seed);
  std::vector<InputEvent> all;
  for (int i = 0; i < count; ++i)
    for (const InputEvent& e : input.nextFrame()) all.push_back(e);
  return all;
}

bool same(const InputEvent& a, const InputEvent& b) {
  // NaN is unequal to itself, so a plain comparison would fail on identical streams holding NaN
  // amounts.
  const auto sameFloat = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return a.kind == b.kind && a.position == b.position && a.finger == b.finger && sameFloat(a.amount, b.amount);
}

TEST(MonkeyInput, TheSameSeedPlaysTheSameAndEveryKindOfEventComes) {
  const std::vector<InputEvent> a = frames(42, 5000);
  const std::vector<InputEvent> b = frames(42, 5000);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(same(a[i], b[i])) << i;
  const std::vector<InputEvent> other = frames(43, 5000);
  // Sizes are compared first, which keeps std::equal from reading past the end of a shorter
  // stream.
  EXPECT_FALSE(other.size() == a.size() && std::equal(a.begin(), a.end(), other.begin(), same));

  // Indexed by the kind's value, so kinds must run from 0 to 8; adding one means enlarging this.
  std::vector<bool> kinds(9, false);
  for (const InputEvent& e : a) kinds[static_cast<std::size_t>(e.kind)] = true;
  for (std::size_t k = 0; k < kinds.size(); ++k) EXPECT_TRUE(kinds[k]) << "kind " << k;
}

}  // namespace
}  // namespace pelloran::monkey
