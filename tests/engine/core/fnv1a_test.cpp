#include "engine/core/fnv1a.h"

#include <gtest/gtest.h>

namespace pelloran {
namespace {

// Published FNV-1a test vectors: cache keys written by one build must be read by the next.
TEST(Fnv1a, MatchesThePublishedVectors) {
  EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ull);
  EXPECT_EQ(fnv1a32(""), 0x811c9dc5u);
  EXPECT_EQ(fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a32("foobar"), 0xbf9cf968u);
}

TEST(Fnv1a, AWordIsItsEightBytesLowestFirst) {
  EXPECT_EQ(Fnv1a64().addWord(0x0807060504030201ull).value(), fnv1a64("\x01\x02\x03\x04\x05\x06\x07\x08"));
}

}  // namespace
}  // namespace pelloran
