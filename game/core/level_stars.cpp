/*
 * Turns leftover balls into stars and records a cleared level's best result.
 */
#include "game/core/level_stars.h"

#include <string>

#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "game/core/global.h"
#include "game/core/levels.h"
#include "game/services/achievements_leaderboard.h"

namespace pelloran {

// A total of 3 with a count of 1 gives 2, worth three stars.
int leftoverBalls() { return Global::TotalbirdCount - Global::birdCount; }

int earnedStars(int leftover) {
  if (leftover >= 2) return 3;
  return leftover == 1 ? 2 : 1;
}

int earnedStarsOnLevel(int leftover, int level) {
  if (level == 135 || level == 213) return 3;
  return earnedStars(leftover);
}

void storeBestStars(KeyValueStore& store, int level, int stars) { store.raiseInt(levelStarsKey(level), stars); }

void storeClear(Engine& engine, int level, int stars) {
  // Read before storing, since storeBestStars can create the very key that marks an earlier clear.
  const bool firstClear = !engine.store().hasKey(levelStarsKey(level));
  storeBestStars(engine.store(), level, stars);
  // Without a service the stars are still stored.
  if (AchievementsLeaderboard* service = AchievementsLeaderboard::Instance.get()) service->LevelCleared(firstClear);
}

}  // namespace pelloran
