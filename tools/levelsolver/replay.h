#pragma once

#include <string>

#include "game/core/game_states.h"

namespace pelloran::levelsolver {

/// What a recording did when played through the game from a fresh start.
struct ReplayOutcome {
  bool loaded = false;
  /// Why the level or the recording could not be played.
  std::string error;
  GameState state = GameState::Start;
  int bottlesDown = 0;
  int ballsThrown = 0;
  /// The stars stored for the level; 0 when none were stored.
  int stars = 0;
  /// Frames run until the result was known (or the limit).
  long frames = 0;
};

/// Plays `script` (the recording format) on level `level` as the game would with `--input`, until
/// the recording is over and the level's stars are stored or it is lost, or `frameLimit` frames;
/// `levelText`, when given, is played in place of content/levels/<level>.json.
ReplayOutcome replayRecording(int level, const std::string& script, const std::string& contentDir, long frameLimit,
                              const std::string& levelText = {});

}  // namespace pelloran::levelsolver
