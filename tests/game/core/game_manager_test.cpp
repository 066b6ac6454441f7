/*
 * Plays single shots and whole rounds on small test levels and checks the level controller's
 * state, slingshot, camera, shared counters and music after each stage. A typical test loads a
 * level, waits with untilReady for a ball on the slingshot, fires it with shoot and steps frames
 * with until to the state it expects. The game state and the Global counters are static, so tests
 * that load several levels in a row reset Global before each load. For the result timers, a
 * recording controller stands in for the real one and notes when its operations are called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/reflector.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/actors/level_fixture.h"

namespace pelloran::testing {
namespace {

/// The level controller with its two result operations recorded when the timers call them.
class RecordingGameManager : public GameManager {
 public:
  // The time is game time in seconds, so it can be compared with what until returns.
  struct Call {
    std::string operation;
    float time = 0.0f;
  };
  std::vector<Call> calls;

  static void reflect(TypeInfo& type) {
    // Must come first: it fills in the operations that the loop below searches and replaces.
    GameManager::reflect(type);
    // The level is loaded with this name to get the recorder instead of the plain controller.
    type.name = "RecordingGameManager";
    for (OperationInfo& op : type.operations)
      if (op.name == "checkResult" || op.name == "checkBottleCollision")
        op.call = [name = op.name](Component& c) {
          auto& self = static_cast<RecordingGameManager&>(c);
          self.calls.push_back({name, self.engine().time().time});
        };
  }
};

class GameManagerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The type has to be registered before a level is loaded that asks for it by name.
    TypeRegistry::ensure<RecordingGameManager>();
  }

  std::vector<std::string> birdNames() {
    std::vector<std::string> names;
    // A destroyed ball keeps its place in the list as "(gone)", so the positions of the others
    // stay comparable.
    for (const Ref<GameObject>& b : controller().birds) names.push_back(b ? b->name() : "(gone)");
    return names;
  }

  /// Pulls the loaded ball 1.4 to the left and lets go.
  void shoot() {
    pullTo(kMiddle + Vec2(-1.4f, 0.0f));
    release(kMiddle + Vec2(-1.4f, 0.0f));
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  }

  /// Runs frames until the state is `state`; the game time then, or -1.
  float until(GameState state, float limitSeconds) {
    // The limit counts game time, so with the clock stopped the loop would not end. A frame is run
    // before each check, so a state that holds already is reported only after one more frame.
    const float end = engine->time().time + limitSeconds;
    while (engine->time().time < end) {
      engine.frames(1);
      if (GameManager::gameState == state) return engine->time().time;
    }
    return -1.0f;
  }
};

// Names are compared as text, so ball10 comes before ball2 ('1' is less than '2') and the order is
// ball1, ball10, ball2, ball3. The last, ball3, is held back as the inactive reserve and left out
// of the total of 3.
TEST_F(GameManagerTest, BallsAreOrderedByNameAndTheLastIsTheReserve) {
  load(7, {"ball2", "ball10", "ball3", "ball1"});
  EXPECT_EQ(birdNames(), (std::vector<std::string>{"ball1", "ball10", "ball2"}));
  EXPECT_EQ(controller().rewardBall->name(), "ball3");
  EXPECT_FALSE(controller().rewardBall->activeSelf());
  for (const Ref<GameObject>& b : controller().birds) EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(Global::TotalbirdCount, 3);
  EXPECT_EQ(Global::birdCount, 0);
  EXPECT_EQ(Global::target, 1);
  EXPECT_EQ(Global::currentLevel, 7);
  EXPECT_EQ(controller().pigs.size(), 1u);
  EXPECT_EQ(controller().bricks.size(), 1u);
  for (const Ref<GameObject>& b : controller().birds) EXPECT_FALSE(b->getComponent<CircleCollider2D>()->enabled());
  // The slingshot and its lines stay off until the first ball has been brought to it.
  EXPECT_FALSE(sling().enabled());
  EXPECT_FALSE(sling().slingShootLineRenderer1->enabled());
  EXPECT_FALSE(sling().slingBeltRenderer->enabled());
  EXPECT_EQ(GameManager::gameState, GameState::Start);
}

TEST_F(GameManagerTest, NameOrderIgnoresCaseBeforeBreakingTies) {
  GameObject& a = engine->createObject("Ball2");
  GameObject& b = engine->createObject("ball10");
  GameObject& c = engine->createObject("ball2");
  // Ignoring case, "ball10" precedes "Ball2" because '1' is less than '2'; plain byte order would
  // put the capital B first.
  EXPECT_LT(GameManager::CompareObNames(b, a), 0);
  // These are equal but for case, and the tie goes to the lower-case name.
  EXPECT_LT(GameManager::CompareObNames(c, a), 0);
  EXPECT_EQ(GameManager::CompareObNames(c, c), 0);
}

TEST_F(GameManagerTest, AFullShotBringsTheNextBall) {
  load();
  ASSERT_EQ(GameManager::gameState, GameState::Start);
  engine.frames(1);
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
  untilReady();
  GameObject& first = ball("ball1");
  EXPECT_EQ(sling().birdToThrow.get(), &first);
  EXPECT_EQ(first.transform().position2D(), kRest);
  EXPECT_TRUE(sling().enabled());

  shoot();
  CameraFollow& follow = *controller().cameraFollow;
  EXPECT_TRUE(follow.isFollowing);
  EXPECT_EQ(follow.birdToFollow.get(), &first);
  EXPECT_EQ(Global::birdCount, 1);
  // Used as the game time of the release, not as a duration.
  const float released = sling().timeSinceThrown;

  // The shot ends on the first frame more than 3 s after the release.
  const float ended = until(GameState::BirdMovingToSlingshot, 5.0f);
  ASSERT_GT(ended, 0.0f);
  EXPECT_GT(ended - released, 3.0f);
  // At 60 frames a second the end may come up to one frame late: 3 + 0.0167 s, plus a little for
  // rounding.
  EXPECT_LE(ended - released, 3.0f + 1.0f / 60.0f + 1e-4f);
  EXPECT_FALSE(sling().enabled());
  EXPECT_FALSE(sling().slingShootLineRenderer2->enabled());

  untilReady();
  EXPECT_FALSE(follow.isFollowing);
  EXPECT_EQ(controller().currentBirdIndex, 1);
  EXPECT_EQ(sling().birdToThrow.get(), &ball("ball10"));
  EXPECT_EQ(ball("ball10").transform().position2D(), kRest);
  EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
  // Compared in the plane only; the camera's depth is left out.
  EXPECT_EQ(Vec2(follow.transform().worldPosition()), Vec2(follow.startingPosition));
}

TEST_F(GameManagerTest, ShotEndsAtOnceWhenEveryListedObjectIsGone) {
  load();
  untilReady();
  shoot();
  for (auto* list : {&controller().bricks, &controller().birds, &controller().pigs})
    for (const Ref<GameObject>& o : *list)
      if (o) engine->destroy(*o);
  engine.frames(1);
  engine.frames(1);
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
  // Far below the usual 3 s, so the shot did not end by waiting.
  EXPECT_LT(engine->time().time - sling().timeSinceThrown, 0.1f);
}

// With no distance to cover, the glide still takes 0.1 s before its end handler runs.
TEST_F(GameManagerTest, CameraAlreadyHomeGlidesForATenthOfASecond) {
  load();
  untilReady();
  CameraFollow& follow = *controller().cameraFollow;
  ASSERT_EQ(Vec2(follow.transform().worldPosition()), Vec2(follow.startingPosition));
  controller().AnimateCameraToStartPosition();
  const float start = engine->time().time;
  // The camera-return handler brings the next ball.
  while (controller().currentBirdIndex == 0 && engine->time().time - start < 1.0f) engine.frames(1);
  // If the handler never ran, the loop's 1 s limit would put the time far outside this tolerance.
  EXPECT_NEAR(engine->time().time - start, 0.1f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(GameManagerTest, ResultTimersAfterTheLastBall) {
  // The calls list each operation with its delay in seconds after the end state was reached.
  struct Case {
    int level;
    bool bottleDown;
    GameState end;
    std::vector<std::pair<std::string, float>> calls;
  };
  // In these cases level 117 checks the result after 3 s and levels 118 and 9 after 5.5 s. Only
  // the loss on 117 also calls checkBottleCollision, after 0.1 s.
  const Case cases[] = {
      {117, false, GameState::Lost, {{"checkBottleCollision", 0.1f}, {"checkResult", 3.0f}}},
      {118, false, GameState::Lost, {{"checkResult", 5.5f}}},
      {117, true, GameState::Won, {{"checkResult", 3.0f}}},
      {9, true, GameState::Won, {{"checkResult", 5.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Global::resetToStartValues();
    // Of two balls the second is the reserve, so a single shot uses up the level's balls.
    load(c.level, {"ball1", "ball2"}, false, "RecordingGameManager");
    untilReady();
    shoot();
    // Removing the only bottle during the flight turns the outcome into a win.
    if (c.bottleDown) engine->destroy(*controller().pigs[0]);
    const float ended = until(c.end, 6.0f);
    ASSERT_GT(ended, 0.0f);
    // Longer than the longest delay of 5.5 s, so a late or surplus call would be recorded too.
    engine.seconds(6.0f);
    // The cast holds because the level was loaded with the recording controller.
    const auto& calls = static_cast<RecordingGameManager&>(controller()).calls;
    ASSERT_EQ(calls.size(), c.calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].operation, c.calls[i].first);
      EXPECT_NEAR(calls[i].time - ended, c.calls[i].second, 1.0f / 60.0f + 1e-3f);
    }
  }
}

TEST_F(GameManagerTest, ClearedLevelStopsTheNextBall) {
  load();
  untilReady();
  // Marks the target of one as reached by hand, so the call below hides the waiting ball instead
  // of bringing it up.
  Global::count = 1;
  controller().AnimateBirdToSlingshot();
  EXPECT_FALSE(sling().enabled());
  EXPECT_FALSE(ball("ball1").getComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
}

TEST_F(GameManagerTest, ExtraBallComesFromTheRewardedState) {
  load(7, {"ball1", "ball2"});
  untilReady();
  shoot();
  ASSERT_GT(until(GameState::Lost, 6.0f), 0.0f);
  AdScript::hideSkipRewardBtn = true;
  AdScript::rewardLoaded = true;
  // The state and ad flags are set by hand, with no ad shown; the next frame acts on the state and
  // brings in the reserve.
  GameManager::gameState = GameState::RewardedBall;
  engine.frames(1);
  GameObject& reserve = *controller().rewardBall;
  EXPECT_TRUE(reserve.activeSelf());
  EXPECT_TRUE(controller().isReward);
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
  untilReady();
  EXPECT_EQ(sling().birdToThrow.get(), &reserve);
  EXPECT_TRUE(Global::rewardUsed);
  shoot();
  // Firing the reserve uses up the reward: both flags fall with the shot.
  EXPECT_FALSE(controller().isReward);
  EXPECT_FALSE(AdScript::rewardLoaded);
  EXPECT_EQ(controller().cameraFollow->birdToFollow.get(), &reserve);
}

TEST_F(GameManagerTest, LevelOneWaitsForItsTutorial) {
  load(1);
  engine.frames(5);
  // Other levels leave Start on their first frame; level 1 stays until AnimateBirdToSlingshot is
  // called.
  EXPECT_EQ(GameManager::gameState, GameState::Start);
  controller().AnimateBirdToSlingshot();
  EXPECT_EQ(GameManager::gameState, GameState::BirdMovingToSlingshot);
}

TEST_F(GameManagerTest, WorldMusicByLevel) {
  struct Case {
    int level;
    int sound;
    int playing;  // index among Nmusic, Dmusic, Smusic; -1: none
  };
  // The pairs 116 and 117, and 222 and 223, sit on either side of a change: forest music stops
  // after 116 and desert music resumes at 223. The last row is level 7 with sound off.
  const Case cases[] = {{7, 1, 0}, {116, 1, 0}, {117, 1, -1}, {122, 1, -1}, {20, 1, 1},
                        {222, 1, -1}, {223, 1, 1}, {30, 1, 2}, {7, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " sound " + std::to_string(c.sound));
    Global::resetToStartValues();
    engine->store().setInt("SOUND", c.sound);
    load(c.level);
    GameObject& holder = engine->createObject("Audio");
    holder.addComponent<AudioManager>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
      AudioSource& s = holder.addComponent<AudioSource>();
      // With this off, a source found playing was started by the game and not by itself.
      s.playOnAwake = false;
      s.setClip("music_forest.ogg");
      sources.push_back(&s);
    }
    engine.frames(2);
    // The three music sources are the second to fourth added, hence the offset of one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sources[static_cast<std::size_t>(1 + i)]->isPlaying(), i == c.playing) << i;
  }
}

}  // namespace
}  // namespace pelloran::testing
