// A long season of play with the delivered ad networks: the splash and the launch ad, then every
// level in play order through its clear recording, twice, some of them lost first (a few again
// and again) with a pause, the offers taken when they come. Every ad flow of the game must
// happen at least once; the counts are printed (the note of the settings quotes them).

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "game/actors/slingshot.h"
#include "game/core/game_play_controller.h"
#include "game/core/menuctrl.h"
#include "game/core/pop_up_manager.h"
#include "tests/game/services/services_fixture.h"

namespace pelloran::testing {
namespace {

constexpr long kAttemptFrames = 60L * 90;

class AdSeason {
 public:
  AdSeason() {
    resetGameStatics();
    prepareGame(*engine);
  }
  ~AdSeason() { resetGameStatics(); }

  std::map<std::string, int> counts;

  void openTheGame() {
    EXPECT_TRUE(engine->loadSceneNow("Splash")) << engine->lastSceneError();
    for (int frame = 0; frame < 60 * 10 && engine->activeSceneName() != kMainMenuScene; ++frame) frame1();
    for (int frame = 0; frame < 60 * 8; ++frame) frame1();
  }

  /// Plays a level until it is won, taking what the ads offer; `losses` attempts are lost first.
  void playLevel(int level, int losses, bool pauses) {
    for (int attempt = 0; attempt <= losses + 3; ++attempt) {
      if (!AdScript::instance) return;
      const bool lose = attempt < losses;
      if (!lose) playInput("level" + std::to_string(level) + "_clear.txt");
      Global::tutorialDisplaye = true;  // level 1's tutorial, seen before
      if (!engine->loadSceneNow(levelSceneName(level))) return;
      // Pauses only where no recording runs: a recording's frames go on while the game stands.
      const Outcome outcome = untilTheEnd(lose, pauses && lose, attempt > 0);
      if (outcome == Outcome::Skipped) return;
      if (outcome == Outcome::Won) {
        goOn(level);
        return;
      }
      // The failed panel's retry counts one more try; the level is then loaded afresh here, so
      // that its recording starts with it.
      ++Global::noOfTries;
    }
  }

 private:
  enum class Outcome { Won, Lost, Skipped };

  void playInput(const std::string& recording) {
    std::string error;
    std::unique_ptr<InputScript> script = InputScript::parse(readRecording(recording), error);
    ASSERT_TRUE(script) << recording << ": " << error;
    // A recording counts frames from the first of its level; this run is further on.
    std::vector<InputScript::Entry> entries = script->events();
    for (InputScript::Entry& entry : entries) entry.frame += engine->time().frameCount;
    engine->playInput(InputScript::fromEntries(std::move(entries)));
  }

  template <class C>
  void call(const char* operation) {
    if (C* c = engine->findObjectOfType<C>()) c->callOperation(operation);
  }

  AdMediation& ads() { return ServicesHost::of(*engine).ads(); }

  void count(const std::string& flow) { ++counts[flow]; }

  /// One frame, seeing each ad as it comes on screen and closing it as a patient player does.
  void frame1() {
    const bool offerArmed = Global::isRewardVidAvail;
    engine.frames(1);
    if (!offerArmed && Global::isRewardVidAvail) count("level end: no interstitial ready, continue offer armed");
    const std::optional<AdOverlay>& overlay = ads().overlay();
    const bool counted = overlayCounted;
    overlayCounted = overlay.has_value();
    if (!overlay) return;
    if (!counted) count(describe(*overlay));
    if (overlay->format == AdFormat::Interstitial ? overlay->closable() : overlay->elapsed >= overlay->duration)
      ads().closeOverlay();
  }

  std::string describe(const AdOverlay& overlay) {
    const std::string by = overlay.network == "AdMob" ? "first network" : overlay.network == "EngineAds" ? "backfill" : overlay.network;
    if (overlay.format == AdFormat::Rewarded) {
      const char* offer = AdScript::continueReward ? "continue video" : AdScript::hideSkipRewardBtn ? "extra-ball video" : "skip-level video";
      return std::string(offer) + ", " + by;
    }
    if (engine->activeSceneName() == kMainMenuScene) return "launch interstitial, " + by;
    if (engine->time().timeScale == 0.0f) return "pause interstitial, " + by;
    return "level-end interstitial, " + by;
  }

  /// The loaded ball, ready for a pull, in screen pixels.
  std::optional<Vec2> readyBall() {
    const SlingShot* sling = SlingShot::inScene(*engine);
    if (GameManager::gameState != GameState::Playing || !sling || !sling->enabled() || !sling->birdToThrow ||
        sling->slingShootState != SlingshotState::Idle)
      return std::nullopt;
    const CircleCollider2D* collider = sling->birdToThrow->getComponent<CircleCollider2D>();
    const Camera* camera = Camera::main(*engine);
    if (!collider || !collider->enabled() || !camera) return std::nullopt;
    const Vec3 at = camera->worldToScreenPoint(sling->birdToThrow->transform().worldPosition());
    return Vec2(std::round(at.x), std::round(at.y));
  }

  /// A throw backwards, off the screen: a lost ball.
  void throwAway(Vec2 ball) {
    engine->input().pressPointer(ball);
    frame1();
    for (int i = 1; i <= 10; ++i) {
      engine->input().movePointer(ball + Vec2(12.0f * static_cast<float>(i), 2.0f * static_cast<float>(i)));
      frame1();
    }
    engine->input().releasePointer(ball + Vec2(120.0f, 20.0f));
    frame1();
  }

  Outcome untilTheEnd(bool lose, bool pause, bool afterALoss) {
    bool offerSeen = false;
    // A player skips only a level that has beaten them.
    bool skipSeen = !afterALoss;
    for (long frame = 0; frame < kAttemptFrames; ++frame) {
      frame1();
      if (GameScript::isGameOver && !ads().overlay()) return Global::count >= Global::target ? Outcome::Won : Outcome::Lost;
      if (PopUpManager::skipbtn && PopUpManager::skipbtn->activeSelf() && !skipSeen &&
          GameManager::gameState == GameState::Playing) {
        skipSeen = true;
        count("skip-level offer");
        AdScript::instance->watchSkipLevelRewardVideo();
      }
      if (GameManager::gameState == GameState::RewardedBall && !AdScript::hideSkipRewardBtn && !AdScript::continueReward)
        return Outcome::Skipped;
      const GameManager* level = engine->findObjectOfType<GameManager>();
      if (level && level->rewardCanvas && level->rewardCanvas->activeSelf() && !offerSeen) {
        offerSeen = true;
        count("extra-ball offer");
        AdScript::instance->watchRewardVideo();
      }
      if (pause && GameManager::gameState == GameState::Playing) {
        pause = false;
        call<GamePlayController>("pause");
        for (int i = 0; i < 30 || ads().overlay(); ++i) frame1();
        call<GamePlayController>("resume");
      }
      if (lose)
        if (const std::optional<Vec2> ball = readyBall()) throwAway(*ball);
    }
    return Outcome::Lost;
  }

  /// The cleared panel's next-level button, and the continue video when it is offered.
  void goOn(int level) {
    for (int frame = 0; frame < 60 * 6; ++frame) frame1();
    call<menuctrl>("NextLevel");
    frame1();
    if (Global::isContinuePopActive) {
      count("continue offer");
      AdScript::instance->watchContinueRewardedVideo();
    }
    // The next level comes through the loading overlay; the season loads it afresh after that.
    for (int frame = 0; frame < 60 * 20 && engine->activeSceneName() == levelSceneName(level); ++frame) frame1();
    for (int frame = 0; frame < 60; ++frame) frame1();
  }

  HeadlessEngine engine;
  /// The ad on screen has been counted.
  bool overlayCounted = false;
};

TEST(AdSeasonTest, EveryAdFlowHappensWithTheDeliveredNetworks) {
  AdSeason season;
  season.openTheGame();
  // Twice through the game: the second time for the stars the first left.
  int played = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (World world : {World::Forest, World::Desert, World::Snow})
      for (int level : levelsOfWorld(world)) {
        const std::string recording =
            std::string(PELLORAN_TEST_DATA_DIR) + "/recordings/level" + std::to_string(level) + "_clear.txt";
        if (!std::ifstream(recording)) continue;
        // One level in five is lost once first, with a pause; one in twenty-five until the skip
        // offer comes.
        const int losses = played % 25 == 12 ? 4 : played % 5 == 3 ? 1 : 0;
        season.playLevel(level, losses, true);
        ++played;
      }
  for (const auto& [flow, n] : season.counts) std::printf("  %-60s %d\n", flow.c_str(), n);
  for (const char* flow : {"launch interstitial, first network", "level-end interstitial, first network",
                           "level-end interstitial, backfill", "level end: no interstitial ready, continue offer armed",
                           "pause interstitial, IronSource", "pause interstitial, backfill", "continue offer",
                           "extra-ball offer", "extra-ball video, first network", "extra-ball video, backfill",
                           "skip-level offer", "skip-level video, first network", "skip-level video, backfill"})
    EXPECT_GT(season.counts[flow], 0) << flow;
  // It needs three minutes without an ad: rare by design, once a season here, by either network.
  EXPECT_GT(season.counts["continue video, first network"] + season.counts["continue video, backfill"], 0);
}

}  // namespace
}  // namespace pelloran::testing
