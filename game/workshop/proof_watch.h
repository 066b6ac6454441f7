#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/frame_hold.h"
#include "game/core/game_statics.h"

namespace pelloran {

class Engine;

/// Shows the solver's clearing play of a workshop level in the game's window: a sandboxed
/// engine plays the level from a fresh start exactly as the solver did (fixed frames, a store in
/// memory), one frame a window frame, while the workshop holds still. Escape or a press ends it
/// early. The game's statics are put back when it ends; nothing of it reaches the game.
class ProofWatch final : public FrameHold {
 public:
  /// Called with whether the play cleared the level, as the watch ends.
  using Ended = std::function<void(bool cleared)>;

  /// The frames shown after the recording's last event, for the result to land.
  static constexpr long kAftermathFrames = 60L * 6;

  ProofWatch(Engine& game, std::string levelText, int level, std::string recording, Ended ended);
  ~ProofWatch() override;

  bool heldFrame(float realSeconds) override;
  Renderer& picture() override;

 private:
  bool start();
  void finish();

  Engine& game;
  std::string levelText;
  int level = 0;
  std::string recording;
  Ended ended;
  GameStatics gameStatics;
  std::unique_ptr<Engine> sandbox;
  long lastFrame = 0;
  bool started = false;
};

}  // namespace pelloran
