// Each second chance played from a committed recording of a player's session in LEVEL2: the
// throws that fail or clear it and every tap, on the level's buttons and offer pop-ups and on
// the house video's close button. Nothing here calls into the game; the checks only watch.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "game/actors/slingshot.h"
#include "game/core/pop_up_manager.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

/// Game seconds a session may take: the continue sessions wait three minutes.
constexpr float kSessionLimit = 240.0f;

class OffersTest : public ServicesLevelTest {
 protected:
  // gtest builds the whole fixture before it calls SetUp, so the changes that derived constructors
  // make to the settings are in place when configure() runs.
  void SetUp() override {
    ServicesLevelTest::SetUp();
    configure(settings);
  }

  /// The ads the recordings were made with: every network fills, videos of 2 s.
  ServicesSettings settings = withEmptyNetworks({});

  /// Plays a recorded session of LEVEL2 from the level's first frame.
  void startSession(const std::string& recording) {
    // A recording that does not parse gives a null script and a reason in the error string, which
    // the assertion prints beside the file's name.
    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(readRecording(recording), error);
    ASSERT_TRUE(script) << recording << ": " << error;
    // The plain pointer is taken before the move, because the engine owns the script from then on;
    // it is used only to ask whether the playback has finished.
    session = script.get();
    // Handed over before the level loads, so that the recorded times count from the level's first
    // frame.
    engine->playInput(std::move(script));
    loadLevel(2);
  }

  /// Frames of the session until `done` holds.
  template <class Done>
  bool during(Done done) {
    // The result is passed back so that a test can assert it: a session that never gets there
    // fails at the limit instead of running on.
    return until(done, kSessionLimit);
  }

  bool sessionOver() const { return session && session->finished(); }
  // The overlay may hold an interstitial as well, so its format is checked too.
  bool videoOnScreen() { return ads().overlay() && ads().overlay()->format == AdFormat::Rewarded; }
  bool offerShown() { return shown(level().rewardCanvas); }
  int storedStars() { return engine->store().getInt(levelStarsKey(2)); }

  // True when a throw could start: the game is playing, the slingshot is enabled and holds a ball,
  // and the ball's collider is on. Slingshot and ball may both be missing, which counts as not
  // ready.
  bool ballOnTheSlingshot() {
    SlingShot* sling = engine->findObjectOfType<SlingShot>();
    GameObject* ball = sling ? sling->birdToThrow.get() : nullptr;
    return GameManager::gameState == GameState::Playing && ball && sling->enabled() &&
           ball->getComponent<CircleCollider2D>()->enabled();
  }

  const InputScript* session = nullptr;
};

TEST_F(OffersTest, ExtraBallWatchedToTheEndClearsTheLevelWithOneStar) {
  startSession("level2_extra_ball_watched.txt");
  ASSERT_TRUE(during([&] { return offerShown(); }));
  EXPECT_EQ(Global::count, 0) << "two short: both bottles stand";
  ASSERT_TRUE(during([&] { return videoOnScreen(); }));
  // The flag tells the two rewarded videos apart: set for the extra ball, clear for the skip.
  EXPECT_TRUE(AdScript::hideSkipRewardBtn);
  engine.frames(1);
  EXPECT_FALSE(offerShown()) << "the offer goes while the video plays";

  ASSERT_TRUE(during([&] { return ballOnTheSlingshot(); })) << "the extra ball comes once the video has ended";
  EXPECT_FALSE(ads().overlay());
  // Stored stars mark the clear, so the count is compared with the target only after the last
  // bottle has been scored.
  ASSERT_TRUE(during([&] { return storedStars() > 0; }));
  EXPECT_GE(Global::count, Global::target);
  EXPECT_TRUE(Global::rewardUsed);
  EXPECT_EQ(storedStars(), 1) << "the extra ball counts as thrown";
  // Shows that the whole recording was used, so the result does not come from a session cut short.
  EXPECT_TRUE(sessionOver());
}

TEST_F(OffersTest, ExtraBallVideoClosedEarlyFailsTheLevelAndItsButtonsFollow) {
  startSession("level2_extra_ball_closed_early.txt");
  ASSERT_TRUE(during([&] { return videoOnScreen(); }));
  ASSERT_TRUE(during([&] { return !ads().overlay(); }));
  ASSERT_TRUE(during([&] { return shown(level().gameFailed); }));
  EXPECT_FALSE(offerShown());
  EXPECT_EQ(GameManager::gameState, GameState::Rewared_Video_InCompleted);
  // The failed panel's countdown ends the level, and the ads bring its buttons.
  ASSERT_TRUE(during([&] { return shown(level().failRetry); }));
  // These buttons come with the end of the level, some time after the panel itself, so the wait
  // above is for a button and not for the panel.
  EXPECT_TRUE(shown(level().failMenu));
  EXPECT_FALSE(Global::rewardUsed);
  EXPECT_EQ(storedStars(), 0);
}

TEST_F(OffersTest, ThreeFailuresRetriedOpenTheSkipWhoseVideoStoresOneStarAndOpensTheNextLevel) {
  startSession("level2_skip_after_three_failures.txt");
  // -1 stands for not offered yet, so only the first frame with the offer records the number of
  // tries.
  int triesWhenOffered = -1;
  int tries = 0;
  int extraBallOffers = 0;
  // Each replay loads the scene again with a new controller, so a changed controller marks a new
  // try. A Ref empties when its object goes, so a new controller placed at the old address is
  // still counted.
  Ref<GameManager> thisTry;
  bool offerWasShown = false;
  // The condition also does the counting. Tries and offers come and go while it waits, and checks
  // made only after the wait would miss them.
  ASSERT_TRUE(during([&] {
    if (Global::isSkipActive && triesWhenOffered < 0) triesWhenOffered = Global::noOfTries;
    GameManager* controller = engine->findObjectOfType<GameManager>();
    if (controller && controller != thisTry.get()) {
      thisTry = controller;
      ++tries;
    }
    const bool offer = controller && offerShown();
    // Counts only the change from hidden to shown; an offer that stays up for many frames adds
    // one.
    extraBallOffers += offer && !offerWasShown ? 1 : 0;
    offerWasShown = offer;
    return PopUpManager::skipbtn && shown(PopUpManager::skipbtn);
  }));
  EXPECT_EQ(tries, 4) << "three failed tries replayed with the retry button, then the one with the skip";
  EXPECT_EQ(extraBallOffers, 3) << "each failed try offered the extra ball, declined";
  EXPECT_EQ(triesWhenOffered, Global::retryCountForLevel(2)) << "offered on the try that reaches the count";
  ASSERT_TRUE(during([&] { return shown(PopUpManager::watchVideoPup); })) << "the skip button opens its pop-up";
  ASSERT_TRUE(during([&] { return videoOnScreen(); }));
  EXPECT_FALSE(AdScript::hideSkipRewardBtn);
  // The tries are used up when the video opens, before anyone knows whether it will be watched to
  // the end.
  EXPECT_EQ(Global::noOfTries, 0);
  EXPECT_FALSE(Global::isSkipActive);
  ASSERT_TRUE(during([&] { return engine->activeSceneName() == levelSceneName(3); }));
  EXPECT_EQ(storedStars(), 1);
  EXPECT_TRUE(sessionOver());
}

TEST_F(OffersTest, SkipVideoClosedEarlyLeavesTheLevelPlayingWithoutTheSkipButton) {
  startSession("level2_skip_closed_early.txt");
  ASSERT_TRUE(during([&] { return videoOnScreen(); })) << "the declined extra balls showed no video";
  EXPECT_FALSE(AdScript::hideSkipRewardBtn);
  ASSERT_TRUE(during([&] { return !ads().overlay(); }));
  engine.frames(2);
  EXPECT_TRUE(sessionOver());
  EXPECT_FALSE(shown(PopUpManager::skipbtn));
  EXPECT_FALSE(shown(PopUpManager::watchVideoPup));
  EXPECT_EQ(Global::noOfTries, 0) << "the tries start again";
  ASSERT_TRUE(during([&] { return ballOnTheSlingshot(); })) << "the level goes on";
  // Five more seconds give a wrongly granted skip the time to load the next level or bring the
  // button back.
  engine.seconds(5.0f);
  EXPECT_EQ(engine->activeSceneName(), levelSceneName(2));
  EXPECT_FALSE(Global::isSkipActive);
  EXPECT_FALSE(shown(PopUpManager::skipbtn)) << "not offered again in this scene";
  EXPECT_EQ(storedStars(), 0);
}

class OffersWithAdsOffTest : public OffersTest {
 protected:
  // Set in the constructor because SetUp is where the settings are applied; a later change would
  // not reach the services.
  OffersWithAdsOffTest() { settings.ads.noAds = true; }
};

TEST_F(OffersWithAdsOffTest, TheExtraBallIsStillOfferedButNoInterstitialOrBannerEverShows) {
  Global::AdGap1 = 0.0f;  // any interstitial that may show would show
  startSession("level2_extra_ball_closed_early.txt");
  bool adShown = false;
  ASSERT_TRUE(during([&] {
    // Gathered over the whole session, since an ad might come and go before the end. A rewarded
    // video is left out: it is the player's own choice and stays available with ads off.
    adShown = adShown || ads().banner() || (ads().overlay() && !videoOnScreen());
    return shown(level().failRetry);
  })) << "the failed level ends";
  EXPECT_FALSE(adShown);
  EXPECT_TRUE(sessionOver()) << "the video played and was closed";
}

// One recording played under one ad setting. The flag for watching to the end says what the
// recording does, and the test checks that against the video's measured time.
struct ContinueCase {
  const char* name;
  const char* recording;
  bool watchedToTheEnd;
  /// Ads turned off; else ads on, with no interstitial on the first two networks.
  bool noAds;
};

class ContinueOffer : public OffersTest, public ::testing::WithParamInterface<ContinueCase> {
 protected:
  // gtest sets the parameter before it builds the fixture, so GetParam() may be used here. With
  // ads on, networks 0 and 1 lose their interstitials but keep their videos, which leaves the
  // level's end with a video and nothing else to show.
  ContinueOffer() {
    settings.ads.noAds = GetParam().noAds;
    if (!GetParam().noAds)
      for (int network : {0, 1}) settings.ads.networks[network].emptyFormats = {AdFormat::Interstitial};
  }
};

TEST_P(ContinueOffer, AfterThreeMinutesWithoutAnAdTheNextLevelButtonOffersTheVideoWhichOpensTheNextLevel) {
  startSession(GetParam().recording);
  bool interstitialShown = false;
  // Wraps each wait so that every frame of it is also searched for an interstitial; a plain
  // during() would leave that stretch unwatched.
  const auto watching = [&](auto done) {
    return during([&] {
      interstitialShown = interstitialShown || (ads().overlay() && !videoOnScreen());
      return done();
    });
  };
  ASSERT_TRUE(watching([&] { return shown(PopUpManager::continueVideoPup); }));
  EXPECT_GT(engine->time().time - Global::lastAdDisplayTime, Global::backFillAdGapToContinue);
  EXPECT_TRUE(Global::isRewardVidAvail) << "the level's end found no interstitial but a video";
  EXPECT_EQ(engine->activeSceneName(), levelSceneName(2)) << "the offer instead of the next level";
  ASSERT_TRUE(watching([&] { return videoOnScreen(); }));
  EXPECT_TRUE(AdScript::continueReward);
  float watched = 0.0f;
  ASSERT_TRUE(watching([&] {
    // The overlay is gone once the video closes, so the last value seen while it was up is kept.
    if (videoOnScreen()) watched = ads().overlay()->elapsed;
    return engine->activeSceneName() == levelSceneName(3);
  }));
  // With videos of 2 s the limit is 1.9 s: 1.98 s counts as watched and 1 s does not. The 0.1 s
  // allows for the last sample, which is taken a little before the end. Both outcomes reach
  // LEVEL3, so this is what separates the two recordings.
  EXPECT_EQ(watched > settings.ads.rewardedSeconds - 0.1f, GetParam().watchedToTheEnd) << watched << " s watched";
  EXPECT_FALSE(Global::isContinuePopActive);
  EXPECT_FALSE(interstitialShown);
  EXPECT_TRUE(sessionOver());
}

// Two recordings under two ad settings give the four cases. Closing the video early still opens
// the next level, unlike the extra ball and the skip, where it loses the reward.
INSTANTIATE_TEST_SUITE_P(
    Video, ContinueOffer,
    ::testing::Values(ContinueCase{"watchedWithAdsOff", "level2_continue_watched.txt", true, true},
                      ContinueCase{"closedEarlyWithAdsOff", "level2_continue_closed_early.txt", false, true},
                      ContinueCase{"watchedWithoutInterstitials", "level2_continue_watched.txt", true, false},
                      ContinueCase{"closedEarlyWithoutInterstitials", "level2_continue_closed_early.txt", false, false}),
    [](const ::testing::TestParamInfo<ContinueCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pelloran::testing
