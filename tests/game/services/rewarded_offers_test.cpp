// The three rewarded offers as served by the primary and by the backfill network, and what a
// video's outcome does to the level.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/pop_up_manager.h"
#include "tests/game/services/filling_services.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

// Selects which AdScript watch method the test below calls; the expected flags are worked out from
// it instead of being stored in each case.
enum class Offer { ExtraBall, SkipLevel, Continue };

struct OfferCase {
  const char* name;
  Offer offer;
  /// Networks that never fill: none for the primary, the primary for the backfill.
  std::vector<std::string> empty;
  // Matched against the overlay's network name. "AdMob" here also makes the test expect the
  // level's state to change.
  std::string servedBy;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

// ServicesLevelTest derives from plain ::testing::Test, so the parameter has to come in through
// WithParamInterface.
class RewardedOffer : public ServicesLevelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RewardedOffer, SetsItsFlagsAndOnlyThePrimaryTellsTheLevel) {
  const OfferCase& c = GetParam();
  configure(withEmptyNetworks(c.empty));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  // A skip leaves 0 and false, so these starting values show both that a skip writes them and that
  // the other two offers leave them alone.
  Global::noOfTries = 5;
  Global::isSkipActive = true;
  // Starts as the opposite of the value expected below: false for Continue, true for the others.
  // The check can pass only if the watch call writes the flag.
  AdScript::continueReward = c.offer != Offer::Continue;
  // Read before the call with no frame run in between, so the time stored for a continue video
  // must equal it.
  const float now = engine->time().time;
  switch (c.offer) {
    case Offer::ExtraBall: adScript().watchRewardVideo(); break;
    case Offer::SkipLevel: adScript().watchSkipLevelRewardVideo(); break;
    case Offer::Continue: adScript().watchContinueRewardedVideo(); break;
  }
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->format, AdFormat::Rewarded);
  EXPECT_EQ(ads().overlay()->network, c.servedBy);
  EXPECT_EQ(GameManager::gameState,
            c.servedBy == "AdMob" ? GameState::Rewared_Video_Started : GameState::Playing);
  EXPECT_EQ(AdScript::continueReward, c.offer == Offer::Continue);
  if (c.offer == Offer::Continue) {
    EXPECT_FLOAT_EQ(Global::lastAdDisplayTime, now);
  } else {
    EXPECT_EQ(AdScript::hideSkipRewardBtn, c.offer == Offer::ExtraBall);
  }
  EXPECT_EQ(Global::noOfTries, c.offer == Offer::SkipLevel ? 0 : 5);
  EXPECT_EQ(Global::isSkipActive, c.offer != Offer::SkipLevel);
}

// Three offers on two networks give six tests. The last argument makes the case name the test's
// suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedOffer,
    ::testing::Values(OfferCase{"extraBallOnThePrimary", Offer::ExtraBall, {}, "AdMob"},
                      OfferCase{"extraBallOnTheBackfill", Offer::ExtraBall, {"AdMob"}, "EngineAds"},
                      OfferCase{"skipLevelOnThePrimary", Offer::SkipLevel, {}, "AdMob"},
                      OfferCase{"skipLevelOnTheBackfill", Offer::SkipLevel, {"AdMob"}, "EngineAds"},
                      OfferCase{"continueOnThePrimary", Offer::Continue, {}, "AdMob"},
                      OfferCase{"continueOnTheBackfill", Offer::Continue, {"AdMob"}, "EngineAds"}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return std::string(param.param.name); });

TEST_F(ServicesLevelTest, NoOfferWithoutAVideoOnTheFirstTwoNetworks) {
  configure(withEmptyNetworks({"AdMob", "EngineAds"}));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  // Cleared first, so finding it still false shows that the refused extra-ball offer did not hide
  // the button.
  AdScript::hideSkipRewardBtn = false;
  adScript().watchRewardVideo();
  adScript().watchContinueRewardedVideo();
  EXPECT_FALSE(ads().overlay()) << "the third network's video is not offered";
  EXPECT_FALSE(AdScript::hideSkipRewardBtn);
  EXPECT_FALSE(AdScript::continueReward);
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

struct ExtraBallCase {
  const char* name;
  std::vector<std::string> empty;
  bool offered;
};

void PrintTo(const ExtraBallCase& c, std::ostream* out) { *out << c.name; }

class ExtraBallOffer : public ServicesLevelTest, public ::testing::WithParamInterface<ExtraBallCase> {};

// The offer needs an ad to show: the first network's, or an interstitial of the second.
TEST_P(ExtraBallOffer, ShowsWhenTheFirstOrSecondNetworkHasAnAd) {
  const ExtraBallCase& c = GetParam();
  configure(withEmptyNetworks(c.empty));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  ASSERT_EQ(GameManager::gameState, GameState::Playing);
  // One short of the target, for example 9 of 10, so checkResult must choose between offering a
  // ball and failing the level.
  Global::count = Global::target - 1;
  level().checkResult();
  EXPECT_EQ(shown(level().rewardCanvas), c.offered);
  EXPECT_EQ(shown(level().gameFailed), !c.offered);
}

INSTANTIATE_TEST_SUITE_P(Networks, ExtraBallOffer,
                         ::testing::Values(ExtraBallCase{"firstNetworkReady", {}, true},
                                           ExtraBallCase{"onlyTheSecondsInterstitial", {"AdMob"}, true},
                                           ExtraBallCase{"neither", {"AdMob", "EngineAds"}, false}),
                         [](const ::testing::TestParamInfo<ExtraBallCase>& param) { return std::string(param.param.name); });

TEST_F(ServicesLevelTest, VideoOutcomeSetsTheLevelState) {
  configure(fillingServices());
  loadLevel(2);
  engine.frames(1);
  struct Row {
    bool completed;
    GameState before;
    GameState after;
  };
  // A completed video grants the ball even from Playing, the state a backfill video leaves. An
  // uncompleted one changes only Rewared_Video_Started; a ball already granted stays granted.
  for (const Row& row : {Row{true, GameState::Rewared_Video_Started, GameState::RewardedBall},
                         Row{true, GameState::Playing, GameState::RewardedBall},
                         Row{false, GameState::Rewared_Video_Started, GameState::Rewared_Video_InCompleted},
                         Row{false, GameState::RewardedBall, GameState::RewardedBall}}) {
    // With this flag set CompleteMethod would go on to the next level, so it is cleared for each
    // row.
    AdScript::continueReward = false;
    GameManager::gameState = row.before;
    adScript().CompleteMethod(row.completed);
    EXPECT_EQ(GameManager::gameState, row.after) << "completed " << row.completed;
  }
}

TEST_F(ServicesLevelTest, ContinueVideoGoesOnToTheNextLevelEvenWhenClosedEarly) {
  configure(fillingServices());
  loadLevel(2);
  engine.frames(1);
  ASSERT_TRUE(PopUpManager::continueVideoPup);
  // Puts the level in the state of an open continue pop-up, so the checks below can see
  // CompleteMethod close it and clear its flag.
  PopUpManager::continueVideoPup->setActive(true);
  Global::isContinuePopActive = true;
  AdScript::continueReward = true;
  adScript().CompleteMethod(false);
  EXPECT_FALSE(PopUpManager::continueVideoPup->activeSelf());
  EXPECT_FALSE(Global::isContinuePopActive);
  engine.frames(1);
  EXPECT_EQ(engine->activeSceneName(), levelSceneName(3));
}

// After the last level it opens the level selection, as the next-level button does.
TEST_F(ServicesLevelTest, ContinueVideoFollowsThePlayOrderOfTheWorlds) {
  configure(fillingServices());
  // Level numbers do not follow the play order: 12 is followed by 113, 150 by 13 and 224 by 25,
  // while 36 ends the game's last world.
  for (const auto& [finished, next] : {std::pair{150, "LEVEL13"}, std::pair{224, "LEVEL25"}, std::pair{12, "LEVEL113"},
                                       std::pair{36, kLevelSelectScene}}) {
    loadLevel(2);
    engine.frames(1);
    // Written after the load, so CompleteMethod works from this number although the scene on
    // screen is level 2.
    Global::currentLevel = finished;
    AdScript::continueReward = true;
    adScript().CompleteMethod(true);
    engine.frames(1);
    // A level not in the content yet is still the one asked for: the failed load names it.
    if (engine->activeSceneName() != next) {
      EXPECT_THAT(engine->lastSceneError(), ::testing::HasSubstr(next)) << "after level " << finished;
    }
  }
}

}  // namespace
}  // namespace pelloran::testing
