#include "platform/gameservices/game_services.h"

#include <gtest/gtest.h>

#include "tests/platform/memory_store.h"

namespace pelloran {
namespace {

struct Service {
  // The frame callback points into this object, so a Service must not be moved or copied.
  explicit Service(testing::MemoryStore& store, GameServicesSettings settings = {})
      : services(store, std::move(settings), [this] { return frame; }, {}) {}
  void frame1() {
    ++frame;
    services.update();
  }
  long frame = 0;
  GameServices services;
};

TEST(GameServices, SubmissionsReportTheirResultCodesOnALaterFrame) {
  testing::MemoryStore store;
  Service s(store);
  std::vector<GameServicesResult> results;
  const auto record = [&results](bool success, GameServicesResult r) {
    EXPECT_EQ(success, r == GameServicesResult::Success);
    results.push_back(r);
  };
  // Submitted before login, so it gets NotLoggedIn even though a login follows on the same frame.
  s.services.submitAchievement("Level10", record);
  bool loggedIn = false;
  s.services.login([&loggedIn](bool ok) { loggedIn = ok; });
  // Login counts at once for later calls, although its own callback is still waiting. The first
  // Level10 succeeds and the second is a repeat.
  s.services.submitAchievement("Level10", record);
  s.services.submitAchievement("Level10", record);
  s.services.submitAchievement("Level99", record);
  s.services.submitScore(150, "Score", record);
  s.services.submitScore(150, "Time", record);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(loggedIn);
  s.frame1();
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(results, (std::vector<GameServicesResult>{
                         GameServicesResult::NotLoggedIn, GameServicesResult::Success,
                         GameServicesResult::AchievementAlreadySubmitted, GameServicesResult::AchievementSubmitFailed,
                         GameServicesResult::Success, GameServicesResult::ScoreSubmitFailed}));
  EXPECT_STREQ(gameServicesResultName(GameServicesResult::ScoreSubmitFailed), "ScoreSubmitFailed");
}

TEST(GameServices, TheRecordSurvivesARestartAndAFailedLoginSubmitsNothing) {
  testing::MemoryStore store;
  {
    Service s(store);
    s.services.login({});
    s.services.submitAchievement("Level50");
    s.services.submitScore(150, "Score");
    s.services.submitScore(300, "Score");
  }
  // No update ran in the block above, so the record reaches the store without one.
  Service again(store);
  const LeaderboardRecord score = again.services.leaderboard("Score");
  EXPECT_EQ(score.best, 300);
  EXPECT_EQ(score.latest, 300);
  EXPECT_EQ(score.submissions, 2);
  const std::vector<AchievementRecord> achievements = again.services.achievements();
  ASSERT_EQ(achievements.size(), 2u);
  EXPECT_FALSE(achievements[0].unlocked);
  EXPECT_TRUE(achievements[1].unlocked);

  GameServicesSettings refused;
  refused.loginSucceeds = false;
  Service offline(store, refused);
  offline.services.login({});
  offline.services.submitScore(999, "Score");
  // The refused login leaves 999 unrecorded, and the earlier best of 300 stands.
  EXPECT_EQ(offline.services.leaderboard("Score").best, 300);
}

}  // namespace
}  // namespace pelloran
