// Likeness tells a moved or re-materialled copy of a level from a level of its own.

#include <gtest/gtest.h>

#include "tools/levelsolver/difficulty_table.h"
#include "tools/levelsolver/level_likeness.h"

namespace pelloran::levelsolver {
namespace {

// Makes a layout in memory and marks it as loaded, so that it can be compared without a level
// file.
LevelLayout layout(int level, std::vector<PlacedPart> parts) {
  LevelLayout l;
  l.level = level;
  l.loaded = true;
  l.parts = std::move(parts);
  return l;
}

TEST(LevelLikeness, ReadsALevelFilesPiecesAndBottlesByShape) {
  const LevelLayout two = readLayout(PELLORAN_CONTENT_DIR, 2);
  ASSERT_TRUE(two.loaded);
  EXPECT_FALSE(two.note.empty());
  ASSERT_FALSE(two.parts.empty());
  // Kinds are expected as bare shapes, like the "plank", "block" and "bottle" used in the next
  // test.
  for (const PlacedPart& part : two.parts) EXPECT_EQ(part.kind.find('_'), std::string::npos) << part.kind;
  // A level without a file is reported through `loaded`, which callers must check before they use
  // the parts.
  EXPECT_FALSE(readLayout(PELLORAN_CONTENT_DIR, 37).loaded);
}

TEST(LevelLikeness, AShiftedCopyIsTheSameAndAnotherLayoutIsNot) {
  const LevelLayout gate = layout(1, {{"plank", {8.0f, -2.0f}, 0.0f}, {"block", {7.0f, -3.5f}, 0.0f},
                                      {"block", {9.0f, -3.5f}, 0.0f}, {"bottle", {8.0f, -1.5f}, 0.0f}});
  LevelLayout moved = gate;
  // The same shift for every part leaves the distances between them unchanged, so only a
  // comparison of relative positions gives exactly 1.
  for (PlacedPart& part : moved.parts) part.position.x += 3.25f;
  EXPECT_FLOAT_EQ(likeness(gate, moved), 1.0f);
  // Built from the same kinds as the gate, but with two upright planks and one block instead of
  // one flat plank and two blocks. Shared kinds alone must not make levels alike.
  const LevelLayout tower = layout(2, {{"plank", {8.0f, -2.0f}, 90.0f}, {"plank", {10.0f, -2.0f}, 90.0f},
                                       {"block", {9.0f, -0.5f}, 0.0f}, {"bottle", {9.0f, 0.5f}, 0.0f}});
  EXPECT_LT(likeness(gate, tower), 0.3f);
  // Three layouts give 3 * 2 / 2 = 3 pairs. `moved` kept level number 1 from its original, and its
  // pair with the gate, the only one at 1.0, must come first: the likest pair leads the list.
  const std::vector<LikePair> pairs = likenessOfEveryPair({gate, tower, moved});
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs.front().a, 1);
  EXPECT_FLOAT_EQ(pairs.front().likeness, 1.0f);
}

// The game's own levels: no two are near-copies of each other.
TEST(LevelLikeness, NoTwoLevelsOfTheGameAreNearCopies) {
  std::vector<LevelLayout> layouts;
  for (const int level : levelsInPlayOrder()) {
    layouts.push_back(readLayout(PELLORAN_CONTENT_DIR, level));
    // Stops at a level that could not be read; otherwise an unloaded layout would go into the
    // comparison and prove nothing.
    ASSERT_TRUE(layouts.back().loaded) << "level " << level;
  }
  for (const LikePair& pair : likenessOfEveryPair(layouts))
    EXPECT_LE(pair.likeness, kMostLikeness) << "levels " << pair.a << " and " << pair.b << " are near-copies";
}

}  // namespace
}  // namespace pelloran::levelsolver
