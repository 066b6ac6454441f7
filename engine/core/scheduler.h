#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace pelloran {

class Component;

/// Delayed calls and timed routines, run on the game clock.
class Scheduler {
 public:
  /// Runs `action` once the game clock reaches now + delay, unless `owner` is destroyed first.
  void callAfter(Component* owner, float now, float delay, std::function<void()> action);
  /// Drops every pending delayed call of `owner`.
  void cancelCalls(const Component& owner);
  /// Runs the routine to its first wait now; resumes it later as its waits are met.
  void startRoutine(Component* owner, float now, long frame, Routine routine);

  /// Runs the due delayed calls (earliest first) and resumes the routines whose waits are met.
  void update(float now, long frame);
  /// Resumes the routines waiting for the end of the frame.
  void endOfFrame(float now, long frame);

  std::size_t pendingCalls() const { return calls.size(); }
  std::size_t runningRoutines() const { return routines.size(); }
  /// Forgets everything (a new engine run in the same process).
  void clear();

 private:
  struct DelayedCall {
    Ref<Component> owner;
    bool owned = false;
    float due = 0.0f;
    std::uint64_t order = 0;
    std::function<void()> action;
  };
  struct RunningRoutine {
    Ref<Component> owner;
    bool owned = false;
    Routine routine;
    float resumeAt = 0.0f;
    long lastFrame = 0;
  };

  static bool ownerGone(bool owned, const Ref<Component>& owner);
  void afterResume(RunningRoutine& r, float now, long frame);
  bool ready(RunningRoutine& r, float now, long frame) const;

  std::vector<DelayedCall> calls;
  std::vector<std::size_t> dueScratch;
  std::vector<RunningRoutine> routines;
  std::uint64_t nextOrder = 0;
};

}  // namespace pelloran
