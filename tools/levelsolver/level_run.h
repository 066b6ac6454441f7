#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/template_cache.h"
#include "engine/engine.h"
#include "game/actors/slingshot.h"
#include "game/core/game_manager.h"
#include "tools/levelsolver/recording.h"
#include "tools/levelsolver/shot.h"

namespace pelloran::levelsolver {

/// How a throw's aftermath ended.
enum class ShotEnd {
  /// The target was reached: the level is cleared.
  Cleared,
  /// The next ball waits in the slingshot.
  NextBall,
  /// The level ended without being cleared (no ball left).
  Lost,
  /// The throw never left the slingshot (the press missed the ball or the pull was too short).
  NotThrown,
  /// Nothing decided within the frame limit.
  TimedOut,
};

/// Frame spacing of a throw, as a player would take it.
struct ThrowTiming {
  /// Frames between the ball becoming ready and the press (looking at the level).
  int aimFrames = 30;
  /// Frames over which the pointer drags from the ball to the release point.
  int dragFrames = 15;
  /// Frames the pull is held before letting go.
  int holdFrames = 10;
};

/// Makes `engine` play `levelText` (the level file format) as level `level`, ahead of the content
/// folder's level file of that number; nothing when the text is empty. Before prepareGame.
void serveLevelText(Engine& engine, int level, const std::string& levelText);

/// One headless play of a level in this process, driven throw by throw. Every input event it
/// injects is also written to `recording()`, so the play can be replayed from a file exactly.
/// Resets the game's process-wide statics when made: one LevelRun at a time per process.
class LevelRun {
 public:
  /// `templates` and `clips`, when given, hold the level's parsed templates and its sounds'
  /// facts across runs; `levelText`, when given, is played in place of content/levels/<level>.json.
  LevelRun(int level, const std::string& contentDir, std::shared_ptr<TemplateCache> templates = nullptr,
           std::shared_ptr<ClipCache> clips = nullptr, const std::string& levelText = {});
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  /// False when the level's scene did not load; `error()` says why.
  bool loaded() const { return sceneLoaded; }
  const std::string& error() const { return loadError; }

  Engine& engine() { return *game; }
  const Recording& recording() const { return played; }

  /// Runs until a ball rests in the slingshot, ready to be grabbed. False when the level ended
  /// first or nothing became ready within `frameLimit` frames.
  bool untilBallReady(long frameLimit);
  /// Presses on the ready ball, drags to the shot's release point and lets go. NotThrown when
  /// the slingshot did not launch; NextBall (meaning "in flight") otherwise.
  ShotEnd throwBall(const Shot& shot, const ThrowTiming& timing = {});
  /// Runs the thrown ball's aftermath until the level is cleared, lost, or the next ball is ready.
  ShotEnd untilShotOver(long frameLimit);

  /// Bottles counted on the ground so far, and the level's target.
  int bottlesDown() const;
  int target() const;
  /// Where the bottles not yet counted on the ground stand now.
  std::vector<Vec2> standingBottles() const;
  /// Balls thrown so far.
  int ballsThrown() const;
  /// How far the remaining bottles moved from where they stood (units, each capped): tells two
  /// throws that felled nothing apart, for ranking.
  float disturbance() const;

 private:
  void frame();
  void inject(const InputEvent& event);
  Vec2 screenPixels(Vec2 world) const;
  SlingShot* slingshot() const;
  bool ballReady() const;
  bool levelOver() const;
  /// A bottle fell into water: the level is lost, whatever falls after.
  bool lostInWater() const;

  std::unique_ptr<Engine> game;
  Recording played;
  bool sceneLoaded = false;
  std::string loadError;
  mutable Ref<SlingShot> slingshotFound;
  Ref<GameManager> controller;
  Ref<GameObject> lastThrown;
  std::vector<Ref<GameObject>> bottles;
  std::vector<Vec2> bottleStarts;
};

}  // namespace pelloran::levelsolver
