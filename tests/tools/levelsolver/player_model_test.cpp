// The player model plays levels through the game as a person would: the same seed is the same
// play, and a steadier hand clears more often.

#include <gtest/gtest.h>

#include "tools/levelsolver/player_model.h"
#include "tools/levelsolver/replay.h"

namespace pelloran::levelsolver {
namespace {

SolverOptions level(int n) {
  SolverOptions options;
  options.level = n;
  return options;
}

// All three plays share the level and the model, so only the seed can make them differ. The
// recordings are compared as text because two different plays could still earn the same stars.
TEST(PlayerModel, TheSameSeedIsTheSamePlayAndAnotherSeedAnotherOne) {
  const PlayerModel model;
  const PlayerPlay first = playAsPlayer(level(113), model, 5);
  const PlayerPlay again = playAsPlayer(level(113), model, 5);
  const PlayerPlay other = playAsPlayer(level(113), model, 6);
  // Two plays without a single shot could match trivially, so the comparison needs at least one.
  ASSERT_FALSE(first.shots.empty());
  EXPECT_EQ(first.recording.text(), again.recording.text());
  EXPECT_EQ(first.stars, again.stars);
  EXPECT_NE(first.recording.text(), other.recording.text());
}

TEST(PlayerModel, APlayThatClearsReplaysThroughTheGameToItsStars) {
  const PlayerModel model;
  // A single play may fail to clear, so seeds 1 to 19 are tried in turn; the first that clears is
  // replayed and ends the test.
  for (std::uint64_t seed = 1; seed < 20; ++seed) {
    const PlayerPlay play = playAsPlayer(level(2), model, seed);
    if (play.stars == 0) continue;
    EXPECT_EQ(replayRecording(2, play.recording.text(), PELLORAN_CONTENT_DIR, 60L * 90).stars, play.stars);
    return;
  }
  FAIL() << "no play of level 2 cleared it";
}

TEST(PlayerModel, AWilderHandClearsLessOften) {
  PlayerModel steady;
  steady.plays = 16;
  // Copied after the play count is set, so both hands get 16 plays and differ only in their
  // errors.
  PlayerModel wild = steady;
  wild.angleErrorDegrees = 12.0f;
  wild.pullError = 0.2f;
  const PlayerOutcome calm = measureAsPlayer(level(113), steady);
  const PlayerOutcome shaky = measureAsPlayer(level(113), wild);
  EXPECT_EQ(calm.plays, 16);
  // The margin asks for a plain gap: a steady share of 0.75 needs a wild one below 0.55.
  EXPECT_GT(calm.clearShare(), shaky.clearShare() + 0.2f);
  EXPECT_LE(calm.threeStarShare(), calm.clearShare());
}

}  // namespace
}  // namespace pelloran::levelsolver
