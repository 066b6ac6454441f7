/*
 * Decides when to ask for a rating, from session, event and day counts kept in the store.
 * initialize() counts the session, showIfConditionsMet() raises the prompt, and choose() takes the
 * answer only while it is showing. The counts and the answer outlast the process, whereas
 * `counted`, `asked` and `showing` belong to this object.
 */
#include "platform/rating/rate_prompt.h"

#include <limits>
#include <utility>

namespace pelloran {

namespace {
constexpr const char* kSessionsKey = "rating.sessions";
constexpr const char* kEventsKey = "rating.events";
constexpr const char* kSinceKey = "rating.since";
/// 0: may ask; 1: rated; 2: never.
constexpr const char* kAnswerKey = "rating.answer";
constexpr int kMayAsk = 0;
constexpr int kRated = 1;
constexpr int kNever = 2;
constexpr std::int64_t kDay = 24 * 3600;

/// Seconds fit the store's integers only until 2038; days since 1970 fit for ever.
int today(const WallClock& clock) { return static_cast<int>(clock() / kDay); }

// Stops at the largest int, since overflowing would be undefined behaviour.
int incremented(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }
}  // namespace

RatePrompt::RatePrompt(ServiceStore& savedStore, WallClock wallClock, std::function<void()> openStore,
                       RatingSettings promptSettings)
    : store(savedStore), clock(std::move(wallClock)), openStorePage(std::move(openStore)), settings(promptSettings) {}

void RatePrompt::initialize() {
  if (counted) return;
  counted = true;
  // -1 marks a start day not stored yet; later runs keep the first one.
  if (store.getInt(kSinceKey, -1) < 0) store.setInt(kSinceKey, today(clock));
  store.setInt(kSessionsKey, incremented(sessions()));
}

int RatePrompt::sessions() const { return store.getInt(kSessionsKey, 0); }
int RatePrompt::customEvents() const { return store.getInt(kEventsKey, 0); }

void RatePrompt::IncreaseCustomEvents() { store.setInt(kEventsKey, incremented(customEvents())); }

bool RatePrompt::conditionsMet() const {
  if (store.getInt(kAnswerKey, kMayAsk) != kMayAsk) return false;
  const int since = store.getInt(kSinceKey, today(clock));
  // All three thresholds must be reached: with daysBeforePrompt at 3 and a start on day 20000, day
  // 20003 is the first that passes.
  return sessions() >= settings.sessionsBeforePrompt && today(clock) - since >= settings.daysBeforePrompt &&
         customEvents() >= settings.eventsBeforePrompt;
}

void RatePrompt::showIfConditionsMet() {
  if (asked || !conditionsMet()) return;
  showing = true;
  // Stays set after an answer, so Later cannot bring the prompt back through this object.
  asked = true;
}

void RatePrompt::choose(RateChoice choice) {
  if (!showing) return;
  showing = false;
  switch (choice) {
    case RateChoice::RateNow:
      store.setInt(kAnswerKey, kRated);
      if (openStorePage) openStorePage();
      break;
    case RateChoice::Later:
      // Later starts all three counts afresh but leaves the answer at kMayAsk, so a future run may
      // ask again.
      store.setInt(kSessionsKey, 0);
      store.setInt(kEventsKey, 0);
      store.setInt(kSinceKey, today(clock));
      break;
    case RateChoice::Never: store.setInt(kAnswerKey, kNever); break;
  }
}

}  // namespace pelloran
