#pragma once

#include <functional>
#include <memory>

#include "engine/frame_hold.h"
#include "game/core/game_statics.h"

namespace pelloran {

class Engine;
struct LevelRecording;

/// Plays recorded frames of a level again, once at normal speed and once slowed, in a sandboxed
/// engine drawn in the game's window, while the game's own engine holds still.
///
/// The sandbox is a second engine that loads the same level and runs the recorded frames from
/// the load (unseen, a slice each frame of the window) up to the first frame to show, then shows
/// the rest up to the last recorded frame. Escape or a press ends the replay early. Its store is in memory, a copy of the saved one; the game's statics are set to what
/// they were at the load and put back when the session ends. Nothing of the replay reaches the
/// saved store, the game's counters or the game's objects.
class ReplaySession final : public FrameHold {
 public:
  /// Called with the sandbox as it stands after the last frame of each pass.
  using PassEnded = std::function<void(Engine& sandbox)>;

  /// Shows `recording` from its frame `firstShown` (an engine frame count) to its last frame.
  /// `recording` must outlive the session.
  ReplaySession(Engine& game, const LevelRecording& recording, long firstShown, PassEnded passEnded);
  ~ReplaySession() override;

  bool heldFrame(float realSeconds) override;
  Renderer& picture() override;

  /// Each frame of the slowed pass is shown for this many frames of the window.
  static constexpr int kSlowMotionFactor = 2;
  /// Recorded frames run unseen in one frame of the window while catching up to the first shown:
  /// about 9 ms at the 15 µs a sandbox frame takes (bench/replay_bench.cpp).
  static constexpr std::size_t kCatchUpFramesPerFrame = 600;

 private:
  bool startPass();
  void runRecordedFrame(std::size_t index);

  Engine& game;
  const LevelRecording& recording;
  std::size_t firstShownIndex = 0;
  std::size_t endIndex = 0;
  PassEnded passEnded;
  /// The game's statics when the session began, put back at its end.
  GameStatics gameStatics;
  std::unique_ptr<Engine> sandbox;
  std::size_t nextIndex = 0;
  int pass = 0;
  int framesShownOfThis = 0;
};

}  // namespace pelloran
