/*
 * Passes level results to the game services: a clear adds to a stored running score and submits
 * it, and a first clear may also submit achievements. Achievements and leaderboards are addressed
 * by their index in the scene's lists, which named() checks before a service is called. The login
 * is requested as the component awakes, and its answer may arrive after the component is gone.
 */
#include "game/services/achievements_leaderboard.h"

#include <iterator>
#include <limits>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "game/core/levels.h"
#include "game/services/first_instance.h"
#include "game/services/services_host.h"

namespace pelloran {

namespace {
const char* flagText(bool value) { return value ? "True" : "False"; }

int clearedLevels(const KeyValueStore& store) {
  int cleared = 0;
  // A level counts as cleared when its stars key exists, whatever value it holds.
  for (World world : {World::Forest, World::Desert, World::Snow})
    for (int level : levelsOfWorld(world)) cleared += store.hasKey(levelStarsKey(level)) ? 1 : 0;
  return cleared;
}
}  // namespace

void AchievementsLeaderboard::reflect(TypeInfo& type) {
  Reflector<AchievementsLeaderboard>(type, "AchievementsLeaderboard")
      .field("allAchievements", &AchievementsLeaderboard::allAchievements)
      .field("allLeaderboards", &AchievementsLeaderboard::allLeaderboards)
      .operation("SubmitAchievement", &AchievementsLeaderboard::SubmitAchievement)
      .operation("SubmitLeaderboard", &AchievementsLeaderboard::SubmitLeaderboard)
      .operation("ShowAchievement", &AchievementsLeaderboard::ShowAchievement)
      .operation("ShowLeaderboard", &AchievementsLeaderboard::ShowLeaderboard);
}

GameServices& AchievementsLeaderboard::services() const { return ServicesHost::of(engine()).gameServices(); }

void AchievementsLeaderboard::awake() {
  // A later scene's copy still asks for a login, as the first one did.
  keepFirstInstance(*this, Instance);
  // The callback holds a Ref rather than `this`, so it can tell whether the component still lives;
  // the engine is captured by reference and must outlive the request.
  const Ref<AchievementsLeaderboard> self(this);
  Engine& owner = engine();
  services().login([self, &owner](bool success) {
    // The copy that asked may be gone by now; the line is the same either way.
    if (AchievementsLeaderboard* live = self.get())
      live->LoginResult(success);
    else
      owner.log().info(std::string("Login success: ") + flagText(success));
  });
}

const std::string* AchievementsLeaderboard::named(const std::vector<std::string>& list, int index,
                                                  const char* what) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. The pointer
  // returned points into the list, so it holds only while the list is unchanged.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  engine().log().line(std::string("ERROR: no ") + what + " " + std::to_string(index) + " in this scene's list");
  return nullptr;
}

void AchievementsLeaderboard::LevelCleared(bool firstClear) {
  // Comes before the first-clear test, so replays add to the score too.
  SubmitLeaderboard(0);
  if (!firstClear) return;
  // The level just cleared is counted only if its stars key is already stored, so the caller has
  // to save the stars first.
  const int cleared = clearedLevels(engine().store());
  // Position i in the thresholds matches position i in `allAchievements`. The test is for
  // equality, so a count that has passed a threshold does not submit that achievement again.
  for (int i = 0; i < static_cast<int>(std::size(kLevelsForAchievement)); ++i)
    if (cleared == kLevelsForAchievement[i]) SubmitAchievement(i);
}

void AchievementsLeaderboard::SubmitAchievement(int achievementID) {
  if (const std::string* name = named(allAchievements, achievementID, "achievement"))
    services().submitAchievement(*name);
}

void AchievementsLeaderboard::SubmitLeaderboard(int leaderboardID) {
  // Checked first: a bad index leaves the stored score as it was.
  const std::string* name = named(allLeaderboards, leaderboardID, "leaderboard");
  if (!name) return;
  KeyValueStore& store = engine().store();
  const int score = store.getInt(kScoreKey);
  // Compares against the maximum less the step, since adding first could overflow; a score too
  // close to the limit stays as it is.
  const int total = score > std::numeric_limits<int>::max() - kScorePerSubmission ? score : score + kScorePerSubmission;
  store.setInt(kScoreKey, total);
  services().submitScore(store.getInt(kScoreKey), *name);
}

void AchievementsLeaderboard::ShowAchievement() { services().showAchievements(); }

void AchievementsLeaderboard::ShowLeaderboard(int leaderboardID) {
  if (const std::string* name = named(allLeaderboards, leaderboardID, "leaderboard")) services().showLeaderboard(*name);
}

void AchievementsLeaderboard::LoginResult(bool success) {
  engine().log().info(std::string("Login success: ") + flagText(success));
}

void AchievementsLeaderboard::AchievementSUbmitted(bool success, GameServicesResult error) {
  const std::string name = gameServicesResultName(error);
  // A failure writes this line and the result line below; a success writes only the latter.
  if (!success) engine().log().line("ERROR: Achivement failed to submit: " + name);
  engine().log().info(std::string("Submit achievement result: ") + flagText(success) + " message:" + name);
}

}  // namespace pelloran
