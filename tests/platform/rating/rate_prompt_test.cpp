/*
 * Checks when the rating question is asked and what each answer does to later sessions. Counts
 * live in the store, so building several sessions over it simulates repeated starts of the game,
 * while the test moves the clock by whole days.
 */
#include "platform/rating/rate_prompt.h"

#include <gtest/gtest.h>

#include "tests/platform/memory_store.h"

namespace pelloran {
namespace {

constexpr std::int64_t kDay = 24 * 3600;

struct Session {
  // Asks for three sessions, two days and one custom event. Constructing a Session already counts
  // as a start.
  Session(testing::MemoryStore& store, std::int64_t& now, int& storeOpened)
      : prompt(store, [&now] { return now; }, [&storeOpened] { ++storeOpened; }, RatingSettings{3, 2, 1}) {
    prompt.initialize();
  }
  RatePrompt prompt;
};

TEST(RatePrompt, AsksOnlyOnceSessionsDaysAndEventsAreAllReached) {
  testing::MemoryStore store;
  std::int64_t now = 100 * kDay;
  int opened = 0;
  // These two sessions end at once, but their counts stay in the store.
  for (int i = 0; i < 2; ++i) Session(store, now, opened);
  Session third(store, now, opened);
  third.prompt.initialize();  // a session counts once per process
  EXPECT_EQ(third.prompt.sessions(), 3);
  third.prompt.IncreaseCustomEvents();
  third.prompt.showIfConditionsMet();
  EXPECT_FALSE(third.prompt.dialogShown());  // installed today
  now += 2 * kDay;
  third.prompt.showIfConditionsMet();
  EXPECT_TRUE(third.prompt.dialogShown());
}

TEST(RatePrompt, LaterStartsAfreshNeverAndRateNowEndIt) {
  struct Case {
    RateChoice choice;
    bool asksAgain;
    int storeOpened;
  };
  for (const Case c : {Case{RateChoice::Later, true, 0}, Case{RateChoice::Never, false, 0},
                       Case{RateChoice::RateNow, false, 1}}) {
    testing::MemoryStore store;
    std::int64_t now = 0;
    int opened = 0;
    for (int i = 0; i < 3; ++i) Session(store, now, opened).prompt.IncreaseCustomEvents();
    now += 3 * kDay;
    Session asked(store, now, opened);
    asked.prompt.showIfConditionsMet();
    ASSERT_TRUE(asked.prompt.dialogShown());
    asked.prompt.choose(c.choice);
    EXPECT_FALSE(asked.prompt.dialogShown());
    EXPECT_EQ(opened, c.storeOpened);
    // Later resets the counts, so the conditions fail right after it too. Only a second round of
    // sessions, events and days separates it from Never and RateNow.
    EXPECT_FALSE(asked.prompt.conditionsMet());
    for (int i = 0; i < 3; ++i) Session(store, now, opened).prompt.IncreaseCustomEvents();
    now += 3 * kDay;
    EXPECT_EQ(Session(store, now, opened).prompt.conditionsMet(), c.asksAgain);
  }
}

}  // namespace
}  // namespace pelloran
