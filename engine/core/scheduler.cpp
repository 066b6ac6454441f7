/*
 * Runs delayed calls and resumes suspended routines from two plain lists. update() first fires the
 * due calls in time order, then resumes the routines whose waits are met; endOfFrame() resumes the
 * ones update() passes over. Both judge waits by the time and frame number handed in, so a clock
 * that stands still holds everything timed. An entry whose owner has gone is skipped and later
 * erased, while one started with a null owner runs regardless.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace pelloran {

bool Scheduler::ownerGone(bool owned, const Ref<Component>& owner) { return owned && !owner; }

void Scheduler::callAfter(Component* owner, float now, float delay, std::function<void()> action) {
  calls.push_back(DelayedCall{Ref<Component>(owner), owner != nullptr, now + delay, nextOrder++, std::move(action)});
}

void Scheduler::cancelCalls(const Component& owner) {
  const Ref<Component> key(const_cast<Component*>(&owner));
  for (DelayedCall& c : calls)
    if (c.owned && c.owner == key) c.action = nullptr;
}

void Scheduler::update(float now, long frame) {
  // Calls added while these run wait for the next frame, as do routines started now.
  dueScratch.clear();
  // Entries are reached by index because an action may push more calls and move the vector;
  // nothing is erased until the loop below is done, so the indices hold.
  const std::size_t existing = calls.size();
  for (std::size_t i = 0; i < existing; ++i)
    if (calls[i].action && calls[i].due <= now) dueScratch.push_back(i);
  // Equal due times fall back to the order of adding: calls due at 2.0, 1.5 and 2.0 run as second,
  // first, third.
  std::sort(dueScratch.begin(), dueScratch.end(), [this](std::size_t a, std::size_t b) {
    return calls[a].due != calls[b].due ? calls[a].due < calls[b].due : calls[a].order < calls[b].order;
  });
  for (std::size_t index : dueScratch) {
    if (!calls[index].action) continue;  // cancelled by an earlier call this frame
    // Moved out and cleared before it runs, so the action survives the vector growing under it and
    // the entry counts as spent.
    std::function<void()> action = std::move(calls[index].action);
    calls[index].action = nullptr;
    if (!ownerGone(calls[index].owned, calls[index].owner)) action();
  }
  std::erase_if(calls, [](const DelayedCall& c) { return !c.action; });
  std::erase_if(calls, [](const DelayedCall& c) { return ownerGone(c.owned, c.owner); });

  const std::size_t running = routines.size();
  for (std::size_t i = 0; i < running; ++i) {
    if (ownerGone(routines[i].owned, routines[i].owner) || routines[i].routine.done()) continue;
    if (!ready(routines[i], now, frame)) continue;
    routines[i].routine.resume();
    // Looked up again rather than kept as a reference, since the resumed code may have started
    // routines and moved the vector.
    afterResume(routines[i], now, frame);
  }
  std::erase_if(routines, [](const RunningRoutine& r) { return r.routine.done() || ownerGone(r.owned, r.owner); });
}

void Scheduler::endOfFrame(float now, long frame) {
  const std::size_t running = routines.size();
  for (std::size_t i = 0; i < running; ++i) {
    RunningRoutine& r = routines[i];
    if (ownerGone(r.owned, r.owner) || r.routine.done()) continue;
    if (r.routine.waitRequest().kind != WaitRequest::Kind::EndOfFrame) continue;
    r.routine.resume();
    afterResume(routines[i], now, frame);
  }
}

// The first stretch runs before the routine is stored, so one that finishes without waiting never
// enters the list.
void Scheduler::startRoutine(Component* owner, float now, long frame, Routine routine) {
  routine.resume();
  if (routine.done()) return;
  routines.push_back(RunningRoutine{Ref<Component>(owner), owner != nullptr, std::move(routine), 0.0f, frame});
  afterResume(routines.back(), now, frame);
}

bool Scheduler::ready(RunningRoutine& r, float now, long frame) const {
  const WaitRequest& wait = r.routine.waitRequest();
  switch (wait.kind) {
    case WaitRequest::Kind::NextFrame:
      // False in the frame that last resumed it, so a routine advances at most once per frame
      // here.
      return frame > r.lastFrame;
    case WaitRequest::Kind::GameSeconds:
      return now >= r.resumeAt;
    case WaitRequest::Kind::Condition:
      return frame > r.lastFrame && wait.condition && wait.condition();
    case WaitRequest::Kind::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::afterResume(RunningRoutine& r, float now, long frame) {
  r.lastFrame = frame;
  // The deadline counts from the moment of resuming: a wait of 0.25 s begun at 10.0 is met once
  // the clock reads 10.25.
  if (!r.routine.done() && r.routine.waitRequest().kind == WaitRequest::Kind::GameSeconds)
    r.resumeAt = now + r.routine.waitRequest().seconds;
}

void Scheduler::clear() {
  calls.clear();
  routines.clear();
}

}  // namespace pelloran
