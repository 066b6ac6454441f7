#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/main_thread_queue.h"
#include "platform/service_store.h"

namespace pelloran {

/// The result a submission reports.
enum class GameServicesResult {
  NotLoggedIn = 0,
  Success = 1,
  AchievementSubmitFailed = 2,
  AchievementAlreadySubmitted = 3,
  ScoreSubmitFailed = 4,
};

/// "NotLoggedIn", "Success", …
const char* gameServicesResultName(GameServicesResult result);

/// The service's achievements and leaderboards, and whether logging in succeeds.
struct GameServicesSettings {
  bool loginSucceeds = true;
  std::vector<std::string> achievements{"Level10", "Level50"};
  std::vector<std::string> leaderboards{"Score"};
};

/// One achievement as the achievements screen shows it.
struct AchievementRecord {
  std::string name;
  bool unlocked = false;
};

/// One leaderboard as its screen shows it.
struct LeaderboardRecord {
  std::string name;
  int best = 0;
  int latest = 0;
  int submissions = 0;
};

/// The game-services package: a login, achievements and leaderboards kept on the device in
/// the game's store, and the screens that show them (drawn by the game). Callbacks come on the
/// main thread, from update(), on a later frame than the call.
class GameServices {
 public:
  using LoginCallback = std::function<void(bool success)>;
  using SubmitCallback = std::function<void(bool success, GameServicesResult result)>;
  enum class Screen { None, Achievements, Leaderboard };

  GameServices(ServiceStore& store, GameServicesSettings settings, FrameCounter frames, ServiceLog log);

  void login(LoginCallback done);
  bool loggedIn() const { return isLoggedIn; }
  /// Unlocks an achievement; `done` may be empty.
  void submitAchievement(const std::string& achievement, SubmitCallback done = {});
  /// Records a score on a leaderboard; `done` may be empty.
  void submitScore(int score, const std::string& leaderboard, SubmitCallback done = {});

  void showAchievements();
  void showLeaderboard(const std::string& leaderboard);
  void closeScreen() { screenShown = Screen::None; }
  Screen screen() const { return screenShown; }
  /// The leaderboard the leaderboard screen shows.
  const std::string& screenLeaderboard() const { return shownLeaderboard; }

  std::vector<AchievementRecord> achievements() const;
  LeaderboardRecord leaderboard(const std::string& name) const;

  void update() { callbacks.deliver(); }

 private:
  bool known(const std::vector<std::string>& names, const std::string& name) const;
  void report(const SubmitCallback& done, GameServicesResult result);

  ServiceStore& store;
  GameServicesSettings settings;
  MainThreadQueue callbacks;
  ServiceLog log;
  bool isLoggedIn = false;
  Screen screenShown = Screen::None;
  std::string shownLeaderboard;
};

}  // namespace pelloran
