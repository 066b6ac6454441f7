#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/levelsolver/level_run.h"
#include "tools/levelsolver/recording.h"
#include "tools/levelsolver/shot.h"

namespace pelloran::levelsolver {

/// How hard and how wide the search looks.
struct SolverOptions {
  int level = 2;
  std::string contentDir = PELLORAN_CONTENT_DIR;
  /// The level's own text, played in place of content/levels/<level>.json when not empty.
  std::string levelText;
  /// Templates parsed once for every play of a search (copies of the options share them).
  std::shared_ptr<TemplateCache> templates = std::make_shared<TemplateCache>();
  /// The sounds' facts, read and decoded once for every play (the plays have no sound device).
  std::shared_ptr<ClipCache> clips = std::make_shared<ClipCache>();
  /// Prefixes kept after each ball when no throw cleared the level yet.
  int beamWidth = 3;
  /// The best throws of a prefix that get a finer look before going one ball deeper.
  int refineBest = 3;
  /// The coarse grid of launch angles (degrees) and pulls.
  float firstAngle = -10.0f;
  float lastAngle = 70.0f;
  float angleStep = 5.0f;
  std::vector<float> pulls{1.2f, 1.35f, 1.5f};
  ThrowTiming timing;
  /// Frames a ball may take to come to the slingshot, and a shot's aftermath to end.
  long readyFrameLimit = 60L * 15;
  long shotFrameLimit = 60L * 20;
  /// Receives one line per finding, for a running report; may be empty.
  std::function<void(const std::string&)> progress;
};

/// The outcome of playing a list of throws from the start of the level.
struct Trial {
  std::vector<Shot> shots;
  /// How the last throw ended.
  ShotEnd end = ShotEnd::TimedOut;
  int bottlesDown = 0;
  float disturbance = 0.0f;
  Recording recording;
};

/// The search's answer.
struct Solution {
  bool cleared = false;
  std::vector<Shot> shots;
  Recording recording;
  /// Ordinary balls of the level, and those thrown to clear it.
  int balls = 0;
  int ballsUsed = 0;
  /// Stars the clear earns (0 when not cleared).
  int stars = 0;
  /// Plays of the level the search ran.
  int trials = 0;
};

/// Plays the throws in order from a fresh start of the level.
Trial playShots(const SolverOptions& options, const std::vector<Shot>& shots);

/// Searches ball by ball (a small beam over a grid of throws, refined around the best) for the
/// fewest throws that clear the level.
Solution solveLevel(const SolverOptions& options);

/// Throws every ball so that no bottle falls, ending the level lost.
Solution loseLevel(const SolverOptions& options);

/// What moved while the level stood untouched.
struct Stillness {
  bool loaded = false;
  /// Bottles counted on the ground.
  int bottlesDown = 0;
  /// The piece or bottle that moved most, and how far (units) and how much it turned (degrees).
  std::string mostMoved;
  /// Where it stood at the start.
  Vec2 mostMovedFrom{0.0f};
  float largestMove = 0.0f;
  float largestTurn = 0.0f;

  /// Pieces may settle by a hair; more than that, or a counted bottle, means the level falls apart.
  bool standsStill() const { return loaded && bottlesDown == 0 && largestMove <= 0.1f && largestTurn <= 3.0f; }
};

/// Runs the level `frames` frames without input and measures how far its pieces and bottles moved.
Stillness checkStillness(const SolverOptions& options, int frames);

/// The ordinary balls a level has (its ball count without the reserve); 0 when it does not load.
int ballsOfLevel(const SolverOptions& options);

}  // namespace pelloran::levelsolver
