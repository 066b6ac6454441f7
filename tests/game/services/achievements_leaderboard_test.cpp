// The game-service link in the demonstration scene: the cumulative score, the achievements, the
// screens, the one instance that logs in again from every later copy, and bad list indices.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "game/services/achievements_leaderboard.h"
#include "tests/game/services/filling_services.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

/// One run of the game on a data folder that outlives it.
struct GameRun {
  // The reset and prepareGame come before the scene load, so the scene starts on fresh statics
  // with the game set up. The check is an EXPECT because gtest's ASSERT macros return from the
  // function, which a constructor does not allow.
  explicit GameRun(const std::string& dataDir) : engine(config(dataDir)) {
    resetGameStatics();
    prepareGame(*engine);
    EXPECT_TRUE(engine->loadSceneNow("Implementation")) << engine->lastSceneError();
    engine.frames(2);
  }
  // A destructor's body runs before its members are destroyed, so the statics are cleared while
  // the engine still exists.
  ~GameRun() { resetGameStatics(); }
  // Static because it is called from the initialiser list, before the engine member exists.
  static EngineConfig config(const std::string& dataDir) {
    EngineConfig c;
    c.dataDir = dataDir;
    return c;
  }
  // Takes the object's name under Canvas/Panel, which must exist in the loaded scene since the
  // result of find is used untested. The extra frame lets work started by the click run before the
  // caller checks it.
  void press(const std::string& button) {
    engine->find("Canvas/Panel/" + button)->getComponent<UIButton>()->click();
    engine.frames(1);
  }
  GameServices& services() { return ServicesHost::of(*engine).gameServices(); }
  int score() { return engine->store().getInt(kScoreKey); }
  // Counts lines equal to the whole text, so a message with anything before or after it does not
  // match, and the spelling must be exact.
  long logged(const std::string& line) {
    const auto& lines = engine->log().lines();
    return std::count(lines.begin(), lines.end(), line);
  }

  HeadlessEngine engine;
};

// Two runs share one data folder. The totals go 150, 300, then 450 after the restart, and the
// leaderboard is sent the running total rather than the 150 of a single press.
TEST(AchievementsLeaderboard, ScoreAddsOneHundredFiftyASubmissionAndSurvivesARestart) {
  TempDir data;
  {
    // The inner block destroys the first engine before the second one opens the same folder.
    GameRun run(data.str());
    run.press("Score");
    EXPECT_EQ(run.score(), 150);
    run.press("Score");
    EXPECT_EQ(run.score(), 300);
    const LeaderboardRecord board = run.services().leaderboard("Score");
    EXPECT_EQ(board.latest, 300);
    EXPECT_EQ(board.submissions, 2);
  }
  // The statics were reset in between, so the 300 read before any press can only come from the
  // data folder.
  GameRun again(data.str());
  EXPECT_EQ(again.score(), 300);
  again.press("Score");
  EXPECT_EQ(again.score(), 450);
  EXPECT_EQ(again.services().leaderboard("Score").latest, 450);
}

TEST(AchievementsLeaderboard, AchievementUnlocksAndTheScreensOpenOnTheLocalRecord) {
  TempDir data;
  GameRun run(data.str());
  run.press("Level 10");
  const std::vector<AchievementRecord> list = run.services().achievements();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].unlocked);
  EXPECT_FALSE(list[1].unlocked);
  run.press("Achievements");
  EXPECT_EQ(run.services().screen(), GameServices::Screen::Achievements);
  ASSERT_TRUE(run.engine->find("Platform services/Game services/Shade/Card/Close"));
  run.engine->find("Platform services/Game services/Shade/Card/Close")->getComponent<UIButton>()->click();
  run.engine.frames(1);
  // Checked before the next press, so that the leaderboard is seen to open from a state with no
  // screen.
  EXPECT_EQ(run.services().screen(), GameServices::Screen::None);
  run.press("Leaderboard");
  EXPECT_EQ(run.services().screen(), GameServices::Screen::Leaderboard);
  EXPECT_EQ(run.services().screenLeaderboard(), "Score");
}

// Loading the same scene again brings a second copy of the component. The first must stay the
// Instance, while the login count rises from 1 to 2 because the copy logs in before it goes.
TEST(AchievementsLeaderboard, ALaterCopyRemovesItselfAndStillLogsIn) {
  TempDir data;
  GameRun run(data.str());
  AchievementsLeaderboard* first = AchievementsLeaderboard::Instance.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(run.logged("Login success: True"), 1);
  ASSERT_TRUE(run.engine->loadSceneNow("Implementation"));
  run.engine.frames(2);
  EXPECT_EQ(AchievementsLeaderboard::Instance.get(), first);
  // Each object adds 1 if it carries the component, so a copy that failed to remove itself would
  // make this 2.
  int copies = 0;
  run.engine->forEachObject([&](GameObject& o) { copies += o.getComponent<AchievementsLeaderboard>() ? 1 : 0; });
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(run.logged("Login success: True"), 2);
}

TEST(AchievementsLeaderboard, AnIndexOutsideTheListsDoesNothing) {
  TempDir data;
  GameRun run(data.str());
  AchievementsLeaderboard& link = *AchievementsLeaderboard::Instance;
  // The list holds "Score" at index 0, so 1 is the first index past its end; -1 covers the other
  // side.
  link.SubmitLeaderboard(1);
  link.SubmitAchievement(-1);
  link.ShowLeaderboard(7);
  run.engine.frames(1);
  EXPECT_EQ(run.score(), 0) << "no score added for a leaderboard that is not there";
  EXPECT_EQ(run.services().screen(), GameServices::Screen::None);
  EXPECT_EQ(run.logged("ERROR: no leaderboard 1 in this scene's list"), 1);
  EXPECT_EQ(run.logged("ERROR: no achievement -1 in this scene's list"), 1);
}

TEST(AchievementsLeaderboard, SubmissionResultsAreLoggedByName) {
  TempDir data;
  GameRun run(data.str());
  // Calls the result handler directly, with no submission behind it, to reach a failure the
  // buttons do not produce here.
  AchievementsLeaderboard::Instance->AchievementSUbmitted(false, GameServicesResult::AchievementAlreadySubmitted);
  EXPECT_EQ(run.logged("ERROR: Achivement failed to submit: AchievementAlreadySubmitted"), 1);
  EXPECT_EQ(run.logged("Submit achievement result: False message:AchievementAlreadySubmitted"), 1);
}

// The link comes with the splash and lives through the run: a clear scores once, and the tenth
// level cleared earns its achievement.
TEST_F(ServicesLevelTest, ClearingLevelsScoresAndTheTenthClearEarnsItsAchievement) {
  configure(withEmptyNetworks({}));
  ASSERT_TRUE(engine->loadSceneNow("Splash")) << engine->lastSceneError();
  engine.frames(2);
  // Nine levels are marked as cleared without being played, so the clear of level 2 below is the
  // tenth.
  for (int level : {3, 4, 5, 6, 7, 8, 9, 10, 11}) engine->store().setInt(levelStarsKey(level), 1);
  GameServices& services = ServicesHost::of(*engine).gameServices();
  // Searches by name, not by position; a name with no record also gives false.
  const auto unlocked = [&](const std::string& name) {
    for (const AchievementRecord& a : services.achievements())
      if (a.name == name) return a.unlocked;
    return false;
  };
  // Playing stops once the stars of level 2 are stored, which is the moment the clear has been
  // saved.
  play(2, "level2_clear.txt", [&] { return engine->store().hasKey(levelStarsKey(2)); });
  ASSERT_TRUE(AchievementsLeaderboard::Instance) << "still there from the splash";
  engine.seconds(6.0f);  // the later result check scores nothing more
  EXPECT_EQ(engine->store().getInt(kScoreKey), AchievementsLeaderboard::kScorePerSubmission);
  EXPECT_EQ(services.leaderboard("Score").submissions, 1);
  EXPECT_EQ(services.leaderboard("Score").latest, AchievementsLeaderboard::kScorePerSubmission);
  EXPECT_TRUE(unlocked("Level10"));
  EXPECT_FALSE(unlocked("Level50"));
}

TEST_F(ServicesLevelTest, TheMainMenuOpensTheAchievementsAndTheLeaderboard) {
  configure(fillingServices());
  ASSERT_TRUE(engine->loadSceneNow(kMainMenuScene)) << engine->lastSceneError();
  engine.frames(2);
  GameServices& services = ServicesHost::of(*engine).gameServices();
  const auto press = [&](const char* button) {
    engine->find("Canvas/UIComponents/" + std::string(button))->getComponent<UIButton>()->click();
    engine.frames(1);
  };
  press("Achievements");
  EXPECT_EQ(services.screen(), GameServices::Screen::Achievements);
  // Closed through the service, so the second press starts with no screen open.
  services.closeScreen();
  press("Leaderboard");
  EXPECT_EQ(services.screen(), GameServices::Screen::Leaderboard);
  EXPECT_EQ(services.screenLeaderboard(), "Score");
}

}  // namespace
}  // namespace pelloran::testing
