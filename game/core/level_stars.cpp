#include "game/core/level_stars.h"

#include <string>

#include "engine/store/key_value_store.h"
#include "game/core/global.h"
#include "game/core/levels.h"

namespace pelloran {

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

}  // namespace pelloran
