#include "platform/main_thread_queue.h"

#include <utility>

namespace pelloran {

void MainThreadQueue::post(std::function<void()> callback) {
  queued.push_back({frameNow(), std::move(callback)});
}

void MainThreadQueue::deliver() {
  const long now = frameNow();
  std::vector<Queued> due;
  std::vector<Queued> waiting;
  for (Queued& q : queued) (q.frame < now ? due : waiting).push_back(std::move(q));
  // A callback may queue another; it lands in the fresh list and waits for a later frame.
  queued = std::move(waiting);
  for (Queued& q : due) q.callback();
}

}  // namespace pelloran
