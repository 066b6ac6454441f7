#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/core/game_script.h"

namespace pelloran {

class GameObject;
class Component;
class Explodable;

/// Process-wide game state shared between scenes and components. Every member is plain static
/// data that components read and write directly; it is never reset as a whole during play.
struct Global {
  static inline int currentLevel = 0;
  static inline int target = 0;
  static inline int count = 0;
  static inline int birdCount = 0;
  static inline int TotalbirdCount = 0;
  /// Bottles already counted; entries are never removed (destroyed ones read empty).
  static inline std::vector<Ref<GameObject>> botList;
  /// Fracture components of bottles and planks that have been split.
  static inline std::vector<Ref<Explodable>> brokenBotList;
  static inline bool isBottleCollission = false;
  static inline bool rewardUsed = false;
  static inline bool tutorialDisplaye = false;
  static inline int noOfTries = 0;
  static inline int retryCount = 0;
  static inline int retryCount1 = 3;
  static inline int retryCount2 = 3;
  static inline int retryCount3 = 2;
  static inline int retryCount4 = 2;
  static inline bool isSkipActive = false;
  static inline bool isContinuePopActive = false;
  static inline bool isRewardVidAvail = false;
  static inline float lastAdDisplayTime = 0.0f;
  static inline float AdInterval = 60.0f;
  static inline float AdGap1 = 60.0f;
  static inline float AdGap2 = 55.0f;
  static inline float AdGap3 = 50.0f;
  static inline float AdGap4 = 50.0f;
  static inline float const1 = 30.0f;
  static inline float backFillAdGap = 60.0f;
  static inline float backFillAdGapToContinue = 180.0f;
  static inline bool isFirstTime = true;
  static inline bool isLaunchAdDisplayed = false;
  static inline bool loadedFromServer = false;
  static inline std::string world = "N";
  static inline bool fromLevelSelection = false;

  /// The skip-level threshold that applies to a level (retryCount1…4 by level band).
  static int retryCountForLevel(int level);

  /// Puts every game static, these and the components', back to its process-start value (tests
  /// and tools run many levels in one process): the value its declaration gives it.
  static void resetToStartValues();
};

}  // namespace pelloran
