/*
 * Tests the thrown ball: the state it is created in, when it is removed after a throw, and which
 * tap it plays on a contact. Some tests load the fixture's small level, while the removal and tap
 * tests throw a lone ball without loading a scene. throwLoneBall notes the engine time of the
 * throw and secondsUntilRemoved measures from it, so the throw has to come first. The tap tests
 * hand made-up contacts straight to the ball, then read two audio sources and the contact
 * counters.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/game/actors/level_fixture.h"

namespace pelloran::testing {
namespace {

class BirdTest : public LevelTest {
 protected:
  /// A lone ball in the open (no gravity), thrown with `velocity` from `at` on `level`.
  Bird& throwLoneBall(int level, Vec2 at, Vec2 velocity, float gravityScale) {
    // Set by hand, as no level controller is loaded here, and before the bird exists so that it
    // holds from the ball's creation on.
    Global::currentLevel = level;
    GameObject& o = engine->createObject("ball");
    o.setTag("Bird");
    o.transform().setWorldPosition(Vec3(at, 0.0f));
    Rigidbody2D& body = o.addComponent<Rigidbody2D>();
    body.setGravityScale(gravityScale);
    o.addComponent<CircleCollider2D>();
    Bird& bird = o.addComponent<Bird>();
    engine.frames(1);
    bird.OnThrow();
    // A new bird holds its body kinematic, so the velocity goes in after OnThrow.
    body.setVelocity(velocity);
    throwTime = engine->time().time;
    return bird;
  }

  /// Game seconds from the throw until the ball object is gone (-1 if it outlives `limit`).
  float secondsUntilRemoved(const Ref<GameObject>& ball, float limit) {
    // The limit counts from the throw, not from this call, so time a test has already run uses
    // part of it.
    while (engine->time().time - throwTime < limit) {
      engine.frames(1);
      if (!ball) return engine->time().time - throwTime;
    }
    // A negative result falls below every expected removal time, so a ball that stays makes the
    // caller's check fail.
    return -1.0f;
  }

  float throwTime = 0.0f;
};

// No frame runs after load, so these values are what creation leaves. The scene gives the collider
// a radius of 0.86, which the bird has replaced by 4.5.
TEST_F(BirdTest, CreationHoldsTheBallStillWithTheLargeRadiusAndTrailOff) {
  load();
  Bird& bird = *ball("ball1").getComponent<Bird>();
  EXPECT_EQ(bird.birdState(), BirdState::BeforeThrown);
  EXPECT_EQ(bird.myBody->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(bird.myCollider->radius(), 4.5f);
  EXPECT_FALSE(bird.lineRenderer->enabled());
}

// The trail goes behind what leaves it: drawn over the ball it shows as a wedge on a resting ball.
TEST_F(BirdTest, TheTrailDrawsJustBehindTheBallsSprite) {
  ASSERT_TRUE(engine->loadSceneFromText("T", R"({"objects": [{"name": "ball", "tag": "Bird", "components": [
    {"type": "Bird"}, {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "TrailRenderer"},
    {"type": "SpriteRenderer", "sprite": "ball.svg", "orderInLayer": 5}]}]})", "t.json")) << engine->lastSceneError();
  GameObject& b = *engine->find("ball");
  Bird& bird = *b.getComponent<Bird>();
  engine.frames(1);
  bird.OnThrow();
  // Both keys matter: a lower order puts the trail behind the sprite only while the two share a
  // layer.
  const SortKey trail = bird.lineRenderer->sortKey(), sprite = b.getComponent<SpriteRenderer>()->sortKey();
  EXPECT_EQ(trail.layer, sprite.layer);
  EXPECT_LT(trail.order, sprite.order);
}

// Zooming out keeps the waiting row in view across the screen and in throwing order, but on the
// ground it lies on; the ball on the slingshot stays on the rest position in every frame.
TEST_F(BirdTest, ZoomKeepsWaitingBallsOnTheGroundAndTheLoadedBallOnTheSlingshot) {
  load(7, {"ball1", "ball2", "ball3", "ball4"});
  untilReady();
  Camera& camera = *Camera::main(*engine);
  const std::vector<Ref<GameObject>>& row = controller().birds;
  ASSERT_EQ(sling().birdToThrow.get(), row[0].get());
  std::vector<float> heights;
  for (const Ref<GameObject>& b : row) heights.push_back(b->transform().worldPosition().y);
  // The last zoom returns to the scene's own size of 5, so the row must also find its way back
  // after widening.
  for (const float zoom : {8.0f, 10.0f, 5.0f}) {
    SCOPED_TRACE(zoom);
    camera.orthographicSize = zoom;
    engine.frames(1);
    EXPECT_EQ(row[0]->transform().position2D(), kRest);
    // Starts at 1 because row[0] sits on the slingshot. For the others posOrg.x is a share of the
    // screen width, so their world x changes with the zoom while their height does not.
    for (std::size_t i = 1; i < row.size(); ++i) {
      const Vec3 now = row[i]->transform().worldPosition();
      EXPECT_FLOAT_EQ(now.y, heights[i]) << row[i]->name();
      EXPECT_NEAR(camera.worldToViewportPoint(now).x, row[i]->getComponent<Bird>()->posOrg.x, 1e-4f);
      if (i > 1) {
        EXPECT_LT(now.x, row[i - 1]->transform().worldPosition().x) << row[i]->name() << " keeps its place";
      }
    }
  }
}

// One ball per way of being removed. At speed 0.5 a ball from x = -10 has only reached -6.5 after
// 7 s and -5.25 after 9.5 s, so those rows end by time and not by the x = 30 limit. The last row
// covers the one unit from 29 to 30 in 1/30 s.
TEST_F(BirdTest, RemovalTimes) {
  struct Case {
    const char* what;
    int level;
    Vec2 at;
    Vec2 velocity;
    float gravityScale;
    float expected;
  };
  const Case cases[] = {
      {"at rest from the start", 7, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 2.0f},
      {"slow but never resting", 7, {-10.0f, 0.0f}, {0.5f, 0.0f}, 0.0f, 7.0f},
      {"long flight, level 118", 118, {-10.0f, 0.0f}, {0.5f, 0.0f}, 0.0f, 9.5f},
      {"long flight, level 223", 223, {-10.0f, 0.0f}, {0.5f, 0.0f}, 0.0f, 9.5f},
      {"past x = 30", 7, {29.0f, 0.0f}, {30.0f, 0.0f}, 0.0f, 1.0f / 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bird& bird = throwLoneBall(c.level, c.at, c.velocity, c.gravityScale);
    // A Ref turns false once the object is gone, whereas the plain reference to the bird must not
    // be used after that.
    const Ref<GameObject> ball(bird.gameObject());
    const float removed = secondsUntilRemoved(ball, 12.0f);
    // Removal lands on the frame that reaches the time (frames of 1/60 s; physics steps 0.02 s).
    EXPECT_GE(removed, c.expected - 0.02f);
    EXPECT_LE(removed, c.expected + 0.05f);
  }
}

// The ball rests for one second and is then pushed. Removal still comes 2 s after the throw, so
// the push neither cancels the countdown nor moves the ball to the 7 s limit of a moving one.
TEST_F(BirdTest, RestRemovalWinsOverALaterPush) {
  Bird& bird = throwLoneBall(7, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f);
  const Ref<GameObject> ball(bird.gameObject());
  engine.seconds(1.0f);
  bird.myBody->setVelocity({3.0f, 0.0f});
  EXPECT_NEAR(secondsUntilRemoved(ball, 5.0f), 2.0f, 0.05f);
}

// Adds an audio manager and one object of each kind the ball can touch. The members are public
// because the table test, a derived class, forms pointers such as &BirdTapTest::plank, which
// protected access would not allow.
class BirdTapTest : public BirdTest {
 public:
  void SetUp() override {
    BirdTest::SetUp();
    GameObject& manager = engine->createObject("Audio");
    manager.addComponent<AudioManager>();
    // The manager takes its twelve sources in component order; the taps are the ninth and tenth.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
      AudioSource& s = manager.addComponent<AudioSource>();
      s.playOnAwake = false;
      s.setClip("ball_tap_soft.wav");
      sources.push_back(&s);
    }
    // The table below expects groundTap on a plank contact and woodTap on a ground contact, so go
    // by the index and not by the name.
    groundTap = sources[8];
    woodTap = sources[9];
    plank = &engine->createObject("plank");
    ground = &engine->createObject("ground");
    ground->setTag("ground");
    fragment = &engine->createObject("piece");
    fragment->setTag("pig");
    wall = &engine->createObject("wall");
    wall->setTag("borderwall");
    // Comes last because it runs a frame, by which time the manager has all its sources.
    bird = &throwLoneBall(7, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f);
  }

  /// A contact with `other` while the ball is at x moving at `speed`.
  void contact(GameObject& other, float x, float speed) {
    bird->transform().setWorldPosition(Vec3(x, 0.0f, 0.0f));
    bird->myBody->setVelocity({0.0f, -speed});
    // Both taps are silenced first, so isPlaying afterwards tells of this contact alone.
    groundTap->stop();
    woodTap->stop();
    Collision c;
    c.gameObject = &other;
    bird->onCollisionEnter(c);
  }

  AudioSource* groundTap = nullptr;
  AudioSource* woodTap = nullptr;
  GameObject* plank = nullptr;
  GameObject* ground = nullptr;
  GameObject* fragment = nullptr;
  GameObject* wall = nullptr;
  Bird* bird = nullptr;
};

// On a plank the pitch is ten times the speed, 16 at 1.6, and it is set even when the contact is
// too slow or the sound is off. Fragments, the border wall and contacts at x = 25 or -14 leave
// pitch, volume and plank count untouched.
TEST_F(BirdTapTest, VolumeAndPitchTable) {
  struct Case {
    const char* what;
    // A pointer to member, because the table names the object and this->*c.other fetches it from
    // the running fixture.
    GameObject* BirdTapTest::*other;
    float x;
    float speed;
    int sound;
    bool groundTapPlays;
    bool woodTapPlays;
    float pitch;
    float volume;
    int plankContacts;
  };
  const Case cases[] = {
      {"plank at 1.6", &BirdTapTest::plank, 0.0f, 1.6f, 1, true, false, 16.0f, 0.256f, 1},
      {"plank at 20: volume at its limit", &BirdTapTest::plank, 0.0f, 20.0f, 1, true, false, 200.0f, 1.0f, 1},
      {"plank too slow", &BirdTapTest::plank, 0.0f, 1.5f, 1, false, false, 15.0f, 1.0f, 1},
      {"plank, sound off: pitch still set", &BirdTapTest::plank, 0.0f, 1.6f, 0, false, false, 16.0f, 1.0f, 1},
      {"ground at 1.6", &BirdTapTest::ground, 0.0f, 1.6f, 1, false, true, 1.0f, 0.256f, 0},
      {"fragment", &BirdTapTest::fragment, 0.0f, 5.0f, 1, false, false, 1.0f, 1.0f, 0},
      {"border wall", &BirdTapTest::wall, 0.0f, 5.0f, 1, false, false, 1.0f, 1.0f, 0},
      {"at x = 25", &BirdTapTest::plank, 25.0f, 5.0f, 1, false, false, 1.0f, 1.0f, 0},
      {"at x = -14", &BirdTapTest::plank, -14.0f, 5.0f, 1, false, false, 1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine->store().setInt("SOUND", c.sound);
    // The counters limit how many contacts sound, so without a reset earlier rows would silence
    // later ones and break the expected count of 1.
    bird->ballCollsionCount = 0;
    bird->groundCollisionCount = 0;
    // Known start values let a row show that nothing was changed: an expected 1.0 there means
    // untouched.
    groundTap->setPitch(1.0f);
    groundTap->setVolume(1.0f);
    woodTap->setVolume(1.0f);
    contact(*(this->*c.other), c.x, c.speed);
    EXPECT_EQ(groundTap->isPlaying(), c.groundTapPlays);
    EXPECT_EQ(woodTap->isPlaying(), c.woodTapPlays);
    EXPECT_NEAR(groundTap->pitch(), c.pitch, 1e-3f);
    EXPECT_NEAR((c.woodTapPlays ? woodTap : groundTap)->volume(), c.volume, 1e-4f);
    EXPECT_EQ(bird->ballCollsionCount, c.plankContacts);
  }
  // The engine's sources stop at 1; the ball asks for up to 4.
  EXPECT_FLOAT_EQ(tapVolume(20.0f), 4.0f);
  EXPECT_FLOAT_EQ(tapVolume(1.6f), 0.256f);
}

// The two limits are counted apart: five plank contacts come first and six ground contacts still
// sound after them.
TEST_F(BirdTapTest, OnlyTheFirstFourPlankAndSixGroundContactsSound) {
  engine->store().setInt("SOUND", 1);
  for (int i = 1; i <= 5; ++i) {
    contact(*plank, 0.0f, 10.0f);
    EXPECT_EQ(groundTap->isPlaying(), i <= 4) << "plank contact " << i;
  }
  for (int i = 1; i <= 7; ++i) {
    contact(*ground, 0.0f, 10.0f);
    EXPECT_EQ(woodTap->isPlaying(), i <= 6) << "ground contact " << i;
  }
}

// The sound is on and speed 3 is above the 1.6 that sounds in the table, so the missing manager is
// what keeps both sources quiet.
TEST_F(BirdTapTest, NoAudioManagerMeansSilenceButContactsStillCount) {
  engine->store().setInt("SOUND", 1);
  AudioManager::Instance = Ref<AudioManager>();
  contact(*plank, 0.0f, 3.0f);
  contact(*ground, 0.0f, 3.0f);
  EXPECT_FALSE(groundTap->isPlaying());
  EXPECT_FALSE(woodTap->isPlaying());
  EXPECT_EQ(bird->ballCollsionCount, 1);
  EXPECT_EQ(bird->groundCollisionCount, 1);
}

}  // namespace
}  // namespace pelloran::testing
