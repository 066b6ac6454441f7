#pragma once

namespace pelloran {

/// Runs every tween on the game clock.
class TweenManager {
 public:
  /// Advances every tween by `dt` seconds of game time.
  void update(float dt);
  /// Drops every tween (a new engine run).
  void clear();
};

}  // namespace pelloran
