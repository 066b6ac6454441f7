#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace pelloran {

class ChildProcess;

/// What the level solver found out about a workshop level.
struct LevelProof {
  enum class State {
    /// The solver is at work.
    Proving,
    /// A play clears the level: it may be shared.
    Proven,
    /// Nothing the solver tried cleared it.
    NotClearable,
    /// Something moves on its own before any throw.
    Moves,
    /// The solver could not be run or gave no answer in time.
    Failed,
  };
  State state = State::Proving;
  /// The level text this proof is about.
  std::string levelText;
  /// Balls the clearing play threw, of the level's, and the stars it earned.
  int ballsUsed = 0;
  int balls = 0;
  int stars = 0;
  /// The player model's shares of plays that clear the level and that earn three stars, in
  /// percent; negative until it has played.
  float clearShare = -1.0f;
  float threeStarShare = -1.0f;
  /// Where the piece that moves on its own stood.
  Vec2 movingFrom{0.0f};
  /// The clearing play, as an input recording of the level from its load.
  std::string recording;
  /// What went wrong, for the log.
  std::string error;

  bool proven() const { return state == State::Proven; }
  bool threeStarsReachable() const { return stars == 3 || threeStarShare > 0.0f; }
};

/// Proves a level with the level solver run as a child process beside the game, step by step:
/// it stands still, a play clears it, then how the player model fares. The level goes to the
/// solver through a file in a private temporary folder; each step has a time cap, and the solver
/// is killed when the prover is destroyed. poll() never waits.
class LevelProver {
 public:
  /// Each step of the solver gets this long before it counts as no answer.
  static constexpr std::chrono::seconds kStepTime{120};

  /// Starts proving `levelText` as level `level` with the game's content in `contentDir` and the
  /// solver at `solver`.
  LevelProver(std::string levelText, int level, std::string contentDir, std::string solver = solverPath());
  ~LevelProver();
  LevelProver(const LevelProver&) = delete;
  LevelProver& operator=(const LevelProver&) = delete;

  /// Reads the running step's answer when it has one and starts the next.
  void poll();
  /// Whether the solver is still at work (the player model may be after the level is proven).
  bool working() const { return child != nullptr; }
  const LevelProof& proof() const { return result; }

  /// The solver beside the game's program (a link in the build tree), or where an install puts it.
  static std::string solverPath();

 private:
  enum class Step { Still, Clear, Player, Done };

  void startStep(Step step);
  void finishStep();
  void fail(std::string why);

  LevelProof result;
  int level = 0;
  std::string contentDir;
  std::string solver;
  std::filesystem::path folder;
  std::unique_ptr<ChildProcess> child;
  Step step = Step::Done;
  std::chrono::steady_clock::time_point deadline;
};

}  // namespace pelloran
