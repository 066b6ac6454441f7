#pragma once

#include <string>

#include "engine/core/component.h"

namespace pelloran {

struct TypeInfo;

/// The hand-over from a level to the ad orchestration and the result countdown: the level is
/// over, a replay is wanted, and which scene that replay loads.
class GameScript : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The level is over: the ad orchestration reveals the result buttons and paces an ad.
  static inline bool isGameOver = false;
  /// A replay was asked for: the ad orchestration loads `sceneName`.
  static inline bool isReplay = false;
  /// The scene a requested replay loads.
  static inline std::string sceneName = "LEVEL_SELECT_new";

  /// Ends the level and asks for a replay of `sceneName`.
  void GameOver();

  /// A new scene starts with neither flag raised, and the ad orchestration's per-scene data reset.
  void start() override;
};

}  // namespace pelloran
