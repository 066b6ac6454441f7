/*
 * Keeps achievements and scores in the local store, under keys built from their names, and reads
 * them back from there whenever a list or record is asked for. login() has to succeed before a
 * submission is accepted; each submission then checks the name against the settings, writes, and
 * ends in report(). Outcomes wait in the callback queue until update() delivers them, while the
 * store and the login state change at once.
 */
#include "platform/gameservices/game_services.h"

#include <algorithm>
#include <utility>

namespace pelloran {

namespace {
std::string achievementKey(const std::string& name) { return "gameservices.achievement." + name; }
// leaderboardKey("Score", "best") gives "gameservices.leaderboard.Score.best"; a changed format
// would leave values already saved under the old keys unread.
std::string leaderboardKey(const std::string& name, const char* what) {
  return "gameservices.leaderboard." + name + "." + what;
}
}  // namespace

const char* gameServicesResultName(GameServicesResult result) {
  switch (result) {
    case GameServicesResult::NotLoggedIn: return "NotLoggedIn";
    case GameServicesResult::Success: return "Success";
    case GameServicesResult::AchievementSubmitFailed: return "AchievementSubmitFailed";
    case GameServicesResult::AchievementAlreadySubmitted: return "AchievementAlreadySubmitted";
    case GameServicesResult::ScoreSubmitFailed: return "ScoreSubmitFailed";
  }
  return "Unknown";
}

GameServices::GameServices(ServiceStore& savedStore, GameServicesSettings serviceSettings, FrameCounter frames,
                           ServiceLog logLine)
    : store(savedStore), settings(std::move(serviceSettings)), callbacks(std::move(frames)), log(std::move(logLine)) {}

void GameServices::login(LoginCallback done) {
  // Set at once, so a submission made right after login() is accepted before the login callback
  // has run.
  isLoggedIn = settings.loginSucceeds;
  if (done) callbacks.post([done, ok = isLoggedIn] { done(ok); });
}

bool GameServices::known(const std::vector<std::string>& names, const std::string& name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void GameServices::report(const SubmitCallback& done, GameServicesResult result) {
  // Only Success arrives as true; AchievementAlreadySubmitted comes with false, so callers that
  // treat it as harmless must look at the result.
  if (done) callbacks.post([done, result] { done(result == GameServicesResult::Success, result); });
}

void GameServices::submitAchievement(const std::string& achievement, SubmitCallback done) {
  if (!isLoggedIn) return report(done, GameServicesResult::NotLoggedIn);
  if (!known(settings.achievements, achievement)) {
    if (log) log("ERROR: game services: no achievement named " + achievement);
    return report(done, GameServicesResult::AchievementSubmitFailed);
  }
  // An absent key reads as 0, meaning locked; 1 means unlocked.
  if (store.getInt(achievementKey(achievement), 0) == 1)
    return report(done, GameServicesResult::AchievementAlreadySubmitted);
  store.setInt(achievementKey(achievement), 1);
  report(done, GameServicesResult::Success);
}

void GameServices::submitScore(int score, const std::string& leaderboard, SubmitCallback done) {
  if (!isLoggedIn) return report(done, GameServicesResult::NotLoggedIn);
  if (!known(settings.leaderboards, leaderboard)) {
    if (log) log("ERROR: game services: no leaderboard named " + leaderboard);
    return report(done, GameServicesResult::ScoreSubmitFailed);
  }
  // Read before the writes, since best and submissions build on the old values; this-> is needed
  // because the parameter hides the method. With best 120 and 4 submissions, a score of 90 leaves
  // best 120, latest 90 and submissions 5.
  const LeaderboardRecord before = this->leaderboard(leaderboard);
  store.setInt(leaderboardKey(leaderboard, "best"), std::max(before.best, score));
  store.setInt(leaderboardKey(leaderboard, "latest"), score);
  store.setInt(leaderboardKey(leaderboard, "submissions"), before.submissions + 1);
  report(done, GameServicesResult::Success);
}

void GameServices::showAchievements() { screenShown = Screen::Achievements; }

void GameServices::showLeaderboard(const std::string& leaderboard) {
  // closeScreen() leaves the name in place, so screenLeaderboard() is current only while screen()
  // is Leaderboard.
  screenShown = Screen::Leaderboard;
  shownLeaderboard = leaderboard;
}

std::vector<AchievementRecord> GameServices::achievements() const {
  std::vector<AchievementRecord> list;
  // The settings decide the entries and their order; an unlocked name no longer in them is not
  // listed.
  for (const std::string& name : settings.achievements)
    list.push_back({name, store.getInt(achievementKey(name), 0) == 1});
  return list;
}

// A leaderboard without submissions, or an unknown name, gives zeros rather than an error.
LeaderboardRecord GameServices::leaderboard(const std::string& name) const {
  return {name, store.getInt(leaderboardKey(name, "best"), 0), store.getInt(leaderboardKey(name, "latest"), 0),
          store.getInt(leaderboardKey(name, "submissions"), 0)};
}

}  // namespace pelloran
