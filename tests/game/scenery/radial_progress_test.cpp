/*
 * Runs LEVEL2 in a headless engine and watches the ring on the extra-ball offer fill, run out and
 * stand still under a pause. The fixture loads the level and keeps the offer and the failed panel;
 * each test then activates the offer by hand, advances the clock and reads the ring's fill. The
 * game's statics outlive an engine, so they are reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/core/global.h"
#include "game/game_app.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// The extra-ball offer of a real level, shown by hand as the result check would show it.
class RadialProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameStatics();
    prepareGame(*engine);
    ASSERT_TRUE(engine->loadSceneNow("LEVEL2")) << engine->lastSceneError();
    engine.frames(2);
    offer = named("RewardCanvas");
    failed = named("GameFailedPanel");
    ASSERT_TRUE(offer && failed);
  }
  void TearDown() override { resetGameStatics(); }

  // The visit goes on after a match, so with repeated names the object visited last is returned.
  GameObject* named(std::string_view name) {
    GameObject* found = nullptr;
    engine->forEachObject([&found, name](GameObject& o) {
      if (o.name() == name) found = &o;
    });
    return found;
  }
  float ringFill() { return named("Ring")->getComponent<UIImage>()->fillAmount; }

  testing::HeadlessEngine engine;
  GameObject* offer = nullptr;
  GameObject* failed = nullptr;
};

TEST_F(RadialProgressTest, TheRingFillsInFiveSecondsAndThenDeclinesTheOffer) {
  offer->setActive(true);
  engine.seconds(2.5f);
  EXPECT_NEAR(ringFill(), 0.5f, 0.01f);
  // 2.5 s and 2.4 s make 4.9 s, just short of the end; the 0.2 s further down crosses it.
  engine.seconds(2.4f);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_FALSE(failed->activeSelf());
  engine.seconds(0.2f);
  EXPECT_FALSE(offer->activeSelf()) << "the offer is declined";
  EXPECT_TRUE(failed->activeSelf()) << "and the failed panel shows";
  EXPECT_FLOAT_EQ(ringFill(), 1.0f);
}

TEST_F(RadialProgressTest, ARingShownAgainInTheSameLevelIsAlreadyFull) {
  offer->setActive(true);
  engine.seconds(5.2f);
  failed->setActive(false);
  // The fill is not cleared between showings, so a single frame is enough to decline this second
  // offer.
  offer->setActive(true);
  engine.frames(1);
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_FALSE(offer->activeSelf());
}

TEST_F(RadialProgressTest, TheRingStandsStillWhileTheGameIsPaused) {
  offer->setActive(true);
  engine.seconds(1.0f);
  engine->time().timeScale = 0.0f;
  const float before = ringFill();
  engine.frames(300);
  EXPECT_FLOAT_EQ(ringFill(), before);
  EXPECT_TRUE(offer->activeSelf());
}

}  // namespace
}  // namespace pelloran
