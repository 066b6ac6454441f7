// Each second chance played as a player plays it: a committed recording fails or clears
// LEVEL2, taps on the level's own buttons take the offer, the house video runs on the ad
// overlay and its close button ends it early.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/shape_colliders.h"
#include "engine/ui/ui_rect.h"
#include "game/actors/slingshot.h"
#include "game/core/pop_up_manager.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

/// A recording's input lines moved so that its first event falls on `startFrame`.
std::string shiftedTo(const std::string& recording, long startFrame) {
  std::istringstream in(recording);
  std::ostringstream out;
  std::string line;
  long first = -1;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    long frame = 0;
    fields >> frame;
    if (first < 0) first = frame;
    out << frame - first + startFrame << fields.rdbuf() << '\n';
  }
  return out.str();
}

class OffersTest : public ServicesLevelTest {
 protected:
  void SetUp() override {
    ServicesLevelTest::SetUp();
    configure(settings);
  }

  ServicesSettings settings = withEmptyNetworks({});

  /// A press and release on the middle of a UI element, as a finger would.
  void tap(GameObject& element) {
    ASSERT_TRUE(element.activeInHierarchy()) << element.name() << " is not on screen";
    const Vec2 centre = element.getComponent<UIRect>()->screenRect().center();
    engine->input().pressPointer(centre);
    engine.frames(1);
    engine->input().releasePointer(centre);
    engine.frames(1);
  }

  /// Taps the video's close button once the overlay shows it.
  void closeVideoEarly() {
    constexpr const char* kClose = "Platform services/Ad overlay/Rewarded video/Close";
    ASSERT_TRUE(until([&] { return engine->find(kClose) != nullptr; }, 1.0f)) << "no close button on the video";
    tap(*engine->find(kClose));
  }

  /// LEVEL2 lost with both bottles standing: two short, so the extra ball is offered.
  void loseLevel2TwoShort() {
    play(2, "level2_all_balls_lost.txt", [this] { return shown(level().rewardCanvas); });
  }

  void watchExtraBallOffer() {
    GameObject* watch = engine->find("Level/Canvas/RewardCanvas/Watch");
    ASSERT_TRUE(watch);
    tap(*watch);
    ASSERT_TRUE(ads().overlay());
    EXPECT_EQ(ads().overlay()->format, AdFormat::Rewarded);
  }

  bool ballOnTheSlingshot() {
    SlingShot* sling = engine->findObjectOfType<SlingShot>();
    GameObject* ball = sling ? sling->birdToThrow.get() : nullptr;
    return GameManager::gameState == GameState::Playing && ball && sling->enabled() &&
           ball->getComponent<CircleCollider2D>()->enabled();
  }

  /// The first ball's throw of the clearing recording, played from the next frame.
  void throwAsTheClearingRecording() {
    std::string error;
    auto script = InputScript::parse(shiftedTo(readRecording("level2_clear.txt"), engine->time().frameCount + 1), error);
    ASSERT_TRUE(script) << error;
    engine->playInput(std::move(script));
  }
};

TEST_F(OffersTest, ExtraBallWatchedToTheEndClearsTheLevel) {
  loseLevel2TwoShort();
  EXPECT_EQ(Global::count, 0);
  watchExtraBallOffer();
  EXPECT_TRUE(AdScript::hideSkipRewardBtn);
  engine.frames(1);
  EXPECT_FALSE(shown(level().rewardCanvas)) << "the offer goes while the video plays";

  ASSERT_TRUE(until([&] { return ballOnTheSlingshot(); })) << "the extra ball comes once the video has ended";
  EXPECT_FALSE(ads().overlay());
  throwAsTheClearingRecording();
  ASSERT_TRUE(until([&] { return engine->store().getInt(levelStarsKey(2)) > 0; }));
  EXPECT_GE(Global::count, Global::target);
  EXPECT_TRUE(Global::rewardUsed);
}

TEST_F(OffersTest, ExtraBallVideoClosedEarlyFailsTheLevelAndItsButtonsFollow) {
  loseLevel2TwoShort();
  watchExtraBallOffer();
  engine.seconds(0.5f);
  closeVideoEarly();
  EXPECT_FALSE(ads().overlay());
  ASSERT_TRUE(until([&] { return shown(level().gameFailed); }));
  EXPECT_FALSE(shown(level().rewardCanvas));
  EXPECT_EQ(GameManager::gameState, GameState::Rewared_Video_InCompleted);
  // The failed panel's countdown ends the level, and the ads bring its buttons.
  ASSERT_TRUE(until([&] { return shown(level().failRetry); }));
  EXPECT_TRUE(shown(level().failMenu));
}

TEST_F(OffersTest, SkipLevelAfterEnoughFailuresStoresOneStarAndOpensTheNextLevel) {
  // What the failed panel's retry button has counted over the earlier tries.
  Global::noOfTries = Global::retryCountForLevel(2);
  Global::retryCount = Global::retryCountForLevel(2);
  loadLevel(2);
  ASSERT_TRUE(until([&] { return PopUpManager::skipbtn && shown(PopUpManager::skipbtn); }));
  tap(*PopUpManager::skipbtn);
  ASSERT_TRUE(shown(PopUpManager::watchVideoPup));
  GameObject* watch = PopUpManager::watchVideoPup->findPath("Watch");
  ASSERT_TRUE(watch);
  tap(*watch);
  ASSERT_TRUE(ads().overlay());
  EXPECT_FALSE(AdScript::hideSkipRewardBtn);
  EXPECT_EQ(Global::noOfTries, 0);
  ASSERT_TRUE(until([&] { return engine->activeSceneName() == levelSceneName(3); }));
  EXPECT_EQ(engine->store().getInt(levelStarsKey(2)), 1);
}

TEST_F(OffersTest, ContinueVideoClosedEarlyStillOpensTheNextLevel) {
  play(2, "level2_clear.txt", [this] { return shown(level().retry); });
  // What the next-level button does when no ad has run for a while and a video is ready.
  ASSERT_TRUE(PopUpManager::continueVideoPup);
  PopUpManager::continueVideoPup->setActive(true);
  Global::isContinuePopActive = true;
  GameObject* watch = PopUpManager::continueVideoPup->findPath("Watch");
  ASSERT_TRUE(watch);
  tap(*watch);
  ASSERT_TRUE(ads().overlay());
  EXPECT_TRUE(AdScript::continueReward);
  closeVideoEarly();
  ASSERT_TRUE(until([&] { return engine->activeSceneName() == levelSceneName(3); }));
  EXPECT_FALSE(Global::isContinuePopActive);
}

class OffersWithAdsOffTest : public OffersTest {
 protected:
  OffersWithAdsOffTest() { settings.ads.noAds = true; }
};

TEST_F(OffersWithAdsOffTest, TheExtraBallIsStillOfferedButNoInterstitialOrBannerEverShows) {
  Global::AdGap1 = 0.0f;  // any interstitial that may show would show
  loseLevel2TwoShort();
  watchExtraBallOffer();
  closeVideoEarly();
  ASSERT_TRUE(until([&] { return shown(level().failRetry); })) << "the failed level ends";
  EXPECT_FALSE(ads().overlay());
  EXPECT_FALSE(ads().banner());
}

}  // namespace
}  // namespace pelloran::testing
