// The end-of-level interstitial: the interval by level band, the backfill network and its gap,
// the replay that never shows one, and the fallback that reveals the buttons itself. Each case
// is a real level whose result countdown has just run out.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/services/filling_services.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

// The rows below fill this by position, so a field added or moved here shifts the values of every
// row.
struct PacingCase {
  const char* name;
  // Only chooses the band: the scene that is loaded is level 2 in every row.
  int level = 2;
  /// Networks that never fill.
  std::vector<std::string> empty;
  // Matters on level 1, where the interval of 60 grows to 90 after a launch ad and drops to 0
  // without one.
  bool launchAdDisplayed = false;
  // Set unlike the band's own gap, so a write is visible: 10 becomes 60 on level 3, while 33 stays
  // 33 on level 40.
  float intervalBefore = 60.0f;
  /// Seconds of game clock since the last interstitial.
  float sinceLastAd = 0.0f;
  // Raises isReplay in place of isGameOver.
  bool replay = false;
  // Checked in every row, including those that show no ad.
  float intervalAfter = 0.0f;
  /// The network whose interstitial is shown, or none.
  std::optional<std::string> shownFrom;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PacingCase;
// failures then print the case name instead of raw bytes.
void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class AdPacing : public ServicesLevelTest, public ::testing::WithParamInterface<PacingCase> {};

// With level 7 and 54 seconds since the last ad, the interval becomes 55, so nothing is shown and
// the ad time stays put. With level 3 and 61 seconds against 60, the ad is shown and the time
// moves to now.
TEST_P(AdPacing, EndOfLevelDecision) {
  const PacingCase& c = GetParam();
  configure(withEmptyNetworks(c.empty));
  loadLevel(2);
  // The networks get time to load first, so a missing ad comes from the pacing or an empty
  // network, not from a load still under way.
  engine.seconds(kAllLoadedSeconds);
  Global::currentLevel = c.level;
  Global::isLaunchAdDisplayed = c.launchAdDisplayed;
  Global::AdInterval = c.intervalBefore;
  // Apart from their defaults, so a band read from the wrong gap shows.
  Global::AdGap3 = 52.0f;
  Global::AdGap4 = 47.0f;
  // Read before the deciding frame, which is why a shown ad's time is compared with a tolerance of
  // 0.05.
  const float now = engine->time().time;
  Global::lastAdDisplayTime = now - c.sinceLastAd;
  GameScript::sceneName = levelSceneName(2);
  (c.replay ? GameScript::isReplay : GameScript::isGameOver) = true;
  engine.frames(1);

  EXPECT_FLOAT_EQ(Global::AdInterval, c.intervalAfter);
  if (c.shownFrom) {
    ASSERT_TRUE(ads().overlay());
    EXPECT_EQ(ads().overlay()->format, AdFormat::Interstitial);
    EXPECT_EQ(ads().overlay()->network, *c.shownFrom);
    EXPECT_NEAR(Global::lastAdDisplayTime, now, 0.05f);
  } else {
    EXPECT_FALSE(ads().overlay());
    EXPECT_NEAR(Global::lastAdDisplayTime, now - c.sinceLastAd, 1e-3f);
  }
}

// A level in no band keeps the interval it had; 301 and up are never measured against it.
INSTANTIATE_TEST_SUITE_P(
    Bands, AdPacing,
    ::testing::Values(
        PacingCase{"level1AfterALaunchAdAddsThirtySeconds", 1, {}, true, 60.0f, 100.0f, false, 90.0f, "AdMob"},
        PacingCase{"level1AfterALaunchAdStillInsideTheLongerInterval", 1, {}, true, 60.0f, 80.0f, false, 90.0f, {}},
        PacingCase{"level1WithoutALaunchAdNeedsNoGap", 1, {}, false, 60.0f, 0.5f, false, 0.0f, "AdMob"},
        PacingCase{"levels2To4", 3, {}, false, 10.0f, 61.0f, false, 60.0f, "AdMob"},
        PacingCase{"levels5To12", 7, {}, false, 10.0f, 54.0f, false, 55.0f, {}},
        PacingCase{"levels113To151", 120, {}, false, 10.0f, 53.0f, false, 52.0f, "AdMob"},
        PacingCase{"levels13To36", 20, {}, false, 10.0f, 46.0f, false, 47.0f, {}},
        PacingCase{"levels213To225", 215, {}, false, 10.0f, 48.0f, false, 47.0f, "AdMob"},
        PacingCase{"aLevelInNoBandKeepsTheInterval", 40, {}, false, 33.0f, 34.0f, false, 33.0f, "AdMob"},
        PacingCase{"level301AndUpWithoutAnIntervalTest", 305, {}, false, 999.0f, 1.0f, false, 999.0f, "AdMob"},
        PacingCase{"backfillAfterItsGap", 3, {"AdMob"}, false, 10.0f, 61.0f, false, 60.0f, "EngineAds"},
        PacingCase{"backfillNotInsideItsGap", 1, {"AdMob"}, false, 10.0f, 30.0f, false, 0.0f, {}},
        PacingCase{"replayUpdatesTheIntervalButShowsNothing", 3, {}, false, 10.0f, 1000.0f, true, 60.0f, {}},
        PacingCase{"replayOnLevel301AndUpLeavesTheInterval", 305, {}, false, 999.0f, 1000.0f, true, 999.0f, {}}),
    [](const ::testing::TestParamInfo<PacingCase>& param) { return std::string(param.param.name); });

TEST_F(ServicesLevelTest, WithNoInterstitialTheDecisionRevealsTheButtonsAndNotesAReadyVideo) {
  configure(withEmptyNetworks({"AdMob"}));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  GameManager& failed = level();
  failed.gameFailed->setActive(true);
  AdScript::gm = Ref<GameManager>(&failed);
  // Puts the backfill inside its gap; with the first network empty, no interstitial is left to
  // show.
  Global::lastAdDisplayTime = engine->time().time;
  adScript().showInterstitialAd();
  EXPECT_FALSE(ads().overlay());
  EXPECT_TRUE(Global::isRewardVidAvail) << "the backfill network's video is ready";
  for (const Ref<GameObject>* button : {&failed.retry, &failed.menu, &failed.failMenu, &failed.failRetry})
    EXPECT_TRUE(shown(*button));
}

TEST_F(ServicesLevelTest, TheDecisionIsTakenOncePerLevel) {
  configure(fillingServices());
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  // With no gap to wait for, the missing second ad further down must come from the once-per-level
  // rule, not from the interval.
  Global::AdGap1 = 0.0f;
  GameScript::isGameOver = true;
  engine.frames(1);
  ASSERT_TRUE(ads().overlay());
  ads().update(1000.0f);  // the close button is there by now
  ads().closeOverlay();
  engine.seconds(kAllLoadedSeconds);
  EXPECT_FALSE(ads().overlay()) << "no second interstitial while the level is over";
  // isGameOver is still true, so clearing the controller's own record is enough for it to decide
  // again.
  adScript().resetData();
  engine.frames(2);
  EXPECT_TRUE(ads().overlay()) << "the next level decides afresh";
}

TEST_F(ServicesLevelTest, PauseMenuInterstitialPrefersTheThirdNetworkThenTheBackfill) {
  configure(withEmptyNetworks({"IronSource"}));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  Global::lastAdDisplayTime = engine->time().time - 10.0f;
  adScript().showGoogleInterstetial();
  EXPECT_FALSE(ads().overlay()) << "the backfill waits for its gap";
  // The same call succeeds once the gap has passed: 10 seconds was too soon, 61 is enough.
  Global::lastAdDisplayTime = engine->time().time - 61.0f;
  adScript().showGoogleInterstetial();
  ASSERT_TRUE(ads().overlay());
  EXPECT_EQ(ads().overlay()->network, "EngineAds");
}

// Covers the refusal: the tries have reached retryCount, yet the offer stays closed because both
// networks are empty.
TEST_F(ServicesLevelTest, SkipOfferOpensAfterEnoughTriesWhenAnAdIsReady) {
  configure(withEmptyNetworks({"AdMob", "EngineAds"}));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  Global::noOfTries = Global::retryCount;
  engine.frames(1);
  EXPECT_FALSE(Global::isSkipActive) << "neither network 0 nor 1 has an interstitial";
}

TEST_F(ServicesLevelTest, SkipOfferOpensOnTheBackfillNetwork) {
  configure(withEmptyNetworks({"AdMob"}));
  loadLevel(2);
  engine.seconds(kAllLoadedSeconds);
  // Tests both sides of the limit: retryCount - 1 leaves the offer closed, and exactly retryCount
  // opens it.
  Global::noOfTries = Global::retryCount - 1;
  engine.frames(1);
  EXPECT_FALSE(Global::isSkipActive) << "one try short";
  Global::noOfTries = Global::retryCount;
  engine.frames(1);
  EXPECT_TRUE(Global::isSkipActive);
}

}  // namespace
}  // namespace pelloran::testing
