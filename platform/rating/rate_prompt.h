#pragma once

#include <cstdint>
#include <functional>

#include "platform/service_store.h"

namespace pelloran {

/// When the rating prompt may ask: all three counts must be reached.
struct RatingSettings {
  int sessionsBeforePrompt = 3;
  int daysBeforePrompt = 1;
  int eventsBeforePrompt = 0;
};

/// The player's answer to the rating prompt.
enum class RateChoice { RateNow, Later, Never };

/// The rate-prompt package: counts sessions, days since install and the game's custom events,
/// and asks for a rating once they are all reached, at most once a run. After "rate now" or
/// "never" it never asks again; "later" starts the counts afresh. Rating opens the store page.
class RatePrompt {
 public:
  RatePrompt(ServiceStore& store, WallClock clock, std::function<void()> openStorePage, RatingSettings settings);

  /// Counts this session (once per process) and notes the install day on the first run.
  void initialize();
  /// One more of the game's own events towards the prompt.
  void IncreaseCustomEvents();
  /// Every count is reached and the player has neither rated nor said "never".
  bool conditionsMet() const;
  /// Opens the prompt when conditionsMet() and nothing has asked in this run; no callback.
  void showIfConditionsMet();
  /// The player has been asked for a rating in this run, here or by the game's own question.
  bool askedThisRun() const { return asked; }
  /// The game asked for a rating in its own words: the prompt keeps quiet for the rest of the run.
  void noteAsked() { asked = true; }
  /// The prompt is on screen.
  bool dialogShown() const { return showing; }
  /// The player's answer; closes the prompt.
  void choose(RateChoice choice);

  int sessions() const;
  int customEvents() const;

 private:
  ServiceStore& store;
  WallClock clock;
  std::function<void()> openStorePage;
  RatingSettings settings;
  bool counted = false;
  bool showing = false;
  bool asked = false;
};

}  // namespace pelloran
