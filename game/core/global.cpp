/*
 * Chooses the skip-level threshold for a level and restores the shared state to its start values.
 */
#include "game/core/global.h"

namespace pelloran {

// Levels outside the listed bands, such as 13 to 112 or above 150, take retryCount4: with the
// start values level 12 gives 3 and level 13 gives 2.
int Global::retryCountForLevel(int level) {
  if ((level >= 1 && level <= 12) || (level >= 113 && level <= 120)) return retryCount1;
  if (level >= 121 && level <= 140) return retryCount2;
  if (level >= 141 && level <= 150) return retryCount3;
  return retryCount4;
}

// The values repeat the initialisers in the headers and must change with them. GameScript's
// statics are reset too, but not those of other components, such as GamePlayController::count.
void Global::resetToStartValues() {
  currentLevel = 0;
  target = 0;
  count = 0;
  birdCount = 0;
  TotalbirdCount = 0;
  botList.clear();
  brokenBotList.clear();
  isBottleCollission = false;
  rewardUsed = false;
  tutorialDisplaye = false;
  noOfTries = 0;
  retryCount = 0;
  retryCount1 = 3;
  retryCount2 = 3;
  retryCount3 = 2;
  retryCount4 = 2;
  isSkipActive = false;
  isContinuePopActive = false;
  isRewardVidAvail = false;
  lastAdDisplayTime = 0.0f;
  AdInterval = 60.0f;
  AdGap1 = 60.0f;
  AdGap2 = 55.0f;
  AdGap3 = 50.0f;
  AdGap4 = 50.0f;
  const1 = 30.0f;
  backFillAdGap = 60.0f;
  backFillAdGapToContinue = 180.0f;
  isFirstTime = true;
  isLaunchAdDisplayed = false;
  loadedFromServer = false;
  // Built then moved in: GCC 12 at -O3 reports a false -Wrestrict for assigning a literal here.
  world = std::string("N");
  fromLevelSelection = false;
  GameScript::isGameOver = false;
  GameScript::isReplay = false;
  GameScript::sceneName = std::string("LEVEL_SELECT_new");
}

}  // namespace pelloran
