#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/game_states.h"
#include "game/core/level_recording.h"
#include "game/core/replay_session.h"

namespace pelloran {

struct TypeInfo;
class SlingShot;
class GameManager;

/// Instant replay of the last throw. Records the level's frames from its load; once a throw's
/// result is in (the next ball is ready, or a result panel is up) the replay button or R plays
/// the throw again from just before the release, at normal speed and then slowed, and hands
/// back to the level exactly as it stood (see ReplaySession).
class ShotReplay : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// The replay button, in the in-level button group.
  Ref<GameObject> replayShotBtn;
  /// Shown over the replay: an icon, so it needs no words.
  Ref<GameObject> replayMarker;
  /// Called at the end of each pass of a replay with its sandbox (tests compare it with the game).
  ReplaySession::PassEnded passEnded;

  /// Replays the last throw when its result is in; otherwise nothing (the replay button).
  void ReplayLastShot();
  /// A throw's result is in, no other throw is under way and the game is not paused.
  bool canReplay() const;
  /// Makes this copy the one inside a replay: it records and replays nothing, and shows the marker.
  void playInsideReplay();

  /// Frames shown before the release, so the replay starts with the ball still pulled back.
  static constexpr long kLeadInFrames = 30;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void recordFrame();
  bool resultIsIn() const;
  bool offered() const;
  bool levelIsOver() const;

  LevelRecording recording;
  Ref<SlingShot> slingShot;
  Ref<GameManager> gameManager;
  long lastThrowFrame = -1;
  SlingshotState lastSeenState = SlingshotState::Idle;
  bool insideReplay = false;
};

}  // namespace pelloran
