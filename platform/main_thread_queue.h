#pragma once

#include <functional>
#include <vector>

namespace pelloran {

/// The frame the game is in (its engine's frame counter).
using FrameCounter = std::function<long()>;

/// Callbacks of a platform package, delivered on the game's main thread and never on the frame
/// that asked for them, so game code never sees its own call come back inside itself.
class MainThreadQueue {
 public:
  explicit MainThreadQueue(FrameCounter frames) : frameNow(std::move(frames)) {}

  /// Queues a callback for a later frame.
  void post(std::function<void()> callback);
  /// Runs, in order, every callback queued on an earlier frame; later ones wait.
  void deliver();
  bool empty() const { return queued.empty(); }

 private:
  struct Queued {
    long frame = 0;
    std::function<void()> callback;
  };
  FrameCounter frameNow;
  std::vector<Queued> queued;
};

}  // namespace pelloran
