#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/gameservices/game_services.h"

namespace pelloran {

struct TypeInfo;

/// The link to the game service, kept for the whole run: logs in when created, submits the
/// achievements and the cumulative score as levels are cleared, and opens the service's
/// screens (the main menu's buttons).
class AchievementsLeaderboard : public Component {
 public:
  static void reflect(TypeInfo& type);

  /// Score added to the stored "Score" by each leaderboard submission.
  static constexpr int kScorePerSubmission = 150;

  static inline Ref<AchievementsLeaderboard> Instance;

  /// The service's names for achievement 0, 1, … and leaderboard 0, … (scene-editor values).
  std::vector<std::string> allAchievements{"Level10", "Level50"};
  std::vector<std::string> allLeaderboards{"Score"};

  /// Levels cleared at which achievement 0 ("Level10") and 1 ("Level50") are earned.
  static constexpr int kLevelsForAchievement[] = {10, 50};

  /// A level was cleared: the score goes up, and a first clear that brings the cleared levels
  /// to 10 or 50 earns that achievement.
  void LevelCleared(bool firstClear);
  void SubmitAchievement(int achievementID);
  /// Adds 150 to the stored "Score" and submits the new total.
  void SubmitLeaderboard(int leaderboardID);
  void ShowAchievement();
  void ShowLeaderboard(int leaderboardID);
  void LoginResult(bool success);
  void AchievementSUbmitted(bool success, GameServicesResult error);

  void awake() override;

 private:
  GameServices& services() const;
  /// The name at `index`, or nullptr with a log line naming the list.
  const std::string* named(const std::vector<std::string>& list, int index, const char* what) const;
};

}  // namespace pelloran
