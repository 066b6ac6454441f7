/*
 * Checks notifications that are saved in a store and shown when the wall clock reaches their due
 * time. Scheduling adds a delay in seconds to the current time, update shows what has fallen due,
 * and initialize deals with what an earlier run left behind. Each test owns the clock and moves it
 * by assignment.
 */
#include "platform/notifications/local_notifications.h"

#include <gtest/gtest.h>

#include "tests/platform/memory_store.h"

namespace pelloran {
namespace {

/// One run of the game: a package over a store that outlives it, and a wall clock.
struct GameRun {
  // The clock function refers to the test's own variable, so later assignments to it are seen. The
  // shown list is declared first because the package's callback writes to it.
  GameRun(testing::MemoryStore& store, std::int64_t& now)
      : notifications(store, [&now] { return now; }, [this](const LocalNotification& n) { shown.push_back(n.title); },
                      {}) {}
  std::vector<std::string> shown;
  LocalNotifications notifications;
};

TEST(LocalNotifications, DueWhileRunningIsShownOnceAndKeepsItsData) {
  testing::MemoryStore store;
  std::int64_t now = 1000;
  GameRun run(store, now);
  run.notifications.initialize(true);
  run.notifications.schedule("Come back", "Bottles wait", 60, "icon_0", "icon_1", "opened from a notification");
  const std::vector<LocalNotification> pending = run.notifications.pending();
  ASSERT_EQ(pending.size(), 1u);
  // 1000 plus the delay of 60. At 1059 nothing is shown, at 1060 it is, so the due time itself
  // counts as due. The second update at 1060 must not show it again.
  EXPECT_EQ(pending[0].dueTime, 1060);
  EXPECT_EQ(pending[0].largeIcon, "icon_1");
  EXPECT_EQ(pending[0].customData, "opened from a notification");
  now = 1059;
  run.notifications.update();
  EXPECT_TRUE(run.shown.empty());
  now = 1060;
  run.notifications.update();
  run.notifications.update();
  EXPECT_EQ(run.shown, std::vector<std::string>{"Come back"});
  EXPECT_TRUE(run.notifications.pending().empty());
}

TEST(LocalNotifications, OneThatFellDueWhileClosedIsShownAtTheNextStartAndTheRestCancelled) {
  testing::MemoryStore store;
  std::int64_t now = 0;
  {
    GameRun first(store, now);
    first.notifications.initialize(true);
    first.notifications.schedule("soon", "", 10, "", "", "");
    first.notifications.schedule("later", "", 500, "", "", "");
  }
  now = 100;
  GameRun second(store, now);
  // At 100 the one due at 10 is shown during initialize, without an update. The one due at 500 is
  // cancelled, so nothing more appears at 1000.
  second.notifications.initialize(true);
  EXPECT_EQ(second.shown, std::vector<std::string>{"soon"});
  EXPECT_TRUE(second.notifications.pending().empty());
  now = 1000;
  second.notifications.update();
  EXPECT_EQ(second.shown.size(), 1u);
  // A later scene's controller initialises again: what this run scheduled stays.
  second.notifications.schedule("tomorrow", "", 3600, "", "", "");
  second.notifications.initialize(true);
  EXPECT_EQ(second.notifications.pending().size(), 1u);
}

TEST(LocalNotifications, TheSameNotificationScheduledAgainMovesOnlyADifferentOneIsAdded) {
  testing::MemoryStore store;
  std::int64_t now = 0;
  GameRun run(store, now);
  run.notifications.initialize(true);
  run.notifications.schedule("Come back", "Bottles wait", 100, "icon_0", "icon_1", "start-up");
  now = 40;
  // An identical notification replaces the first and moves its due time from 100 to 140. A
  // different body or different custom data makes it a separate one, which leaves three.
  run.notifications.schedule("Come back", "Bottles wait", 100, "icon_0", "icon_1", "start-up");
  run.notifications.schedule("Come back", "Bottles wait", 100, "icon_0", "icon_1", "other data");
  run.notifications.schedule("Come back", "Other text", 100, "icon_0", "icon_1", "start-up");
  const std::vector<LocalNotification> pending = run.notifications.pending();
  ASSERT_EQ(pending.size(), 3u);
  for (const LocalNotification& n : pending) EXPECT_EQ(n.dueTime, 140) << n.body << " " << n.customData;
  now = 140;
  run.notifications.update();
  EXPECT_EQ(run.shown.size(), 3u) << "the first of the same one was replaced, not shown as well";
}

TEST(LocalNotifications, AnUnreadableSavedListIsDropped) {
  testing::MemoryStore store;
  // The list is cut off and its members have the wrong types. The key must be the one the package
  // reads; under another key the list would be empty anyway and this test would prove nothing.
  store.setString("notifications.pending", "[{\"title\": 3, \"due\": \"x\"}, 7");
  std::int64_t now = 0;
  GameRun run(store, now);
  run.notifications.initialize(false);
  EXPECT_TRUE(run.shown.empty());
  EXPECT_TRUE(run.notifications.pending().empty());
}

}  // namespace
}  // namespace pelloran
