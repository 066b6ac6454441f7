#pragma once

namespace pelloran {

/// The engine's clocks. During fixed steps `time` and `deltaTime` read the fixed-step values.
struct Time {
  /// Game clock, seconds; slowed or stopped by timeScale.
  float time = 0.0f;
  /// Seconds of game time since the last frame (or the fixed step, inside one).
  float deltaTime = 0.0f;
  /// Real seconds since start, and since the last frame.
  float unscaledTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  /// Game time at the start of the last fixed step.
  float fixedTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  /// 1 is normal speed; 0 stops the game clock, fixed steps, delayed calls, routines and tweens.
  float timeScale = 1.0f;
  /// Set while the window is minimised or out of focus: stops the game clock like timeScale 0,
  /// without touching the game's own timeScale.
  bool paused = false;
  /// A slow frame never advances the game by more than this.
  float maximumDeltaTime = 1.0f / 3.0f;
  /// Frames per second the window loop aims for.
  int targetFrameRate = 60;
  /// Frames completed since start.
  long frameCount = 0;
};

}  // namespace pelloran
