/*
 * Chooses a level's skip threshold and routes the full reset through the start-value copy.
 */
#include "game/core/global.h"

#include "game/core/game_statics.h"

namespace pelloran {

// Levels 13 to 112, for example, fall through to retryCount4.
int Global::retryCountForLevel(int level) {
  if ((level >= 1 && level <= 12) || (level >= 113 && level <= 120)) return retryCount1;
  if (level >= 121 && level <= 140) return retryCount2;
  if (level >= 141 && level <= 150) return retryCount3;
  return retryCount4;
}

void Global::resetToStartValues() { GameStatics::startValues().restore(); }

}  // namespace pelloran
