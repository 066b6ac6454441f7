/*
 * Plays tweens through whole engine frames and compares the transforms, captured values and
 * callback counts with figures worked out by hand. A tween is made through the engine's
 * TweenManager, adjusted by chained calls, and then moves only as frames run; a TweenRef kept by
 * the test tells whether it still lives. As a frame has a fixed length, the tests stop one frame
 * before an expected end, check that nothing has completed, and run one more. Values on the way
 * are compared with a tolerance, while landings are mostly compared exactly.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "tests/support/temp_dir.h"

namespace pelloran {
namespace {

// Only the folder's path goes into the configuration, so the caller has to keep the TempDir alive
// for as long as the engine uses it.
EngineConfig headlessConfig(const testing::TempDir& data) {
  EngineConfig c;
  c.headless = true;
  c.quietLog = true;
  c.dataDir = data.str();
  return c;
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : engine(headlessConfig(data)) { registerEngineComponents(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.runFrame();
  }
  // The position is local: under a parent at x = 10, an object made at 0 stands at world x = 10.
  GameObject& object(std::string name, Vec3 position = Vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& o = engine.createObject(std::move(name), parent);
    o.transform().setLocalPosition(position);
    return o;
  }
  TweenManager& tweens() { return engine.tweens(); }

  // The folder is declared before the engine because members are built in this order and the
  // constructor hands the folder's path to the engine. They are destroyed in reverse, so the
  // folder is still there while the engine shuts down.
  testing::TempDir data;
  Engine engine;
};

// Headless frames last 1/60 s: 30 frames are half a second.

TEST_F(TweenTest, MoveLandsOnItsWorldTargetOnTheFrameItsTimeIsUpAndCompletesOnce) {
  GameObject& holder = object("Holder", Vec3(10.0f, 0.0f, 0.0f));
  GameObject& ball = object("Ball", Vec3(0.0f), &holder);
  int completions = 0;
  GameObject* completedTarget = nullptr;
  std::uint64_t completedId = 0;
  const TweenRef ref = tweens()
                           .move(ball, Vec3(16.0f, 3.0f, 0.0f), 0.5f)
                           .ease(Ease::Linear)
                           .onComplete([&](Tween& t) {
                             ++completions;
                             completedTarget = t.target();
                             completedId = t.id();
                           });
  // Copied while the tween lives, since the ref gives id 0 once the tween is over and could not be
  // compared with the id seen in the callback.
  const std::uint64_t id = ref.id();

  // The ball starts at world x = 10 through its holder, so halfway it is at 10 + 6 / 2 = 13 and y
  // = 1.5. Had the target been taken as local, x would be 10 + 16 / 2 = 18.
  frames(15);
  EXPECT_NEAR(ball.transform().worldPosition().x, 13.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().worldPosition().y, 1.5f, 1e-4f);
  EXPECT_NEAR(ref.elapsed(), 0.25f, 1e-5f);
  // These make 29 of the 30 frames, so the ball has to be short of its target and the callback not
  // yet called.
  frames(14);
  EXPECT_LT(ball.transform().worldPosition().x, 16.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(ref.isPlaying());

  frames(1);
  EXPECT_EQ(ball.transform().worldPosition(), Vec3(16.0f, 3.0f, 0.0f));
  EXPECT_EQ(ball.transform().localPosition(), Vec3(6.0f, 3.0f, 0.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedTarget, &ball);
  EXPECT_EQ(completedId, id);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.id(), 0u);

  // Further frames would show a second call of the callback or a finished tween still counted as
  // active.
  frames(20);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndZeroDurationEndsOnTheNextUpdate) {
  float eased = 0.0f;
  tweens().tweenFloat(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { eased = v; });
  float instant = -1.0f;
  int instantDone = 0;
  tweens()
      .tweenFloat(nullptr, 0.0f, 5.0f, 0.0f, [&](float v) { instant = v; })
      .onComplete([&](Tween&) { ++instantDone; });
  // Making a tween does not call its setter, not even with zero duration; the first value arrives
  // with the next frame.
  EXPECT_EQ(instant, -1.0f);
  frames(1);
  EXPECT_EQ(instant, 5.0f);
  EXPECT_EQ(instantDone, 1);
  frames(29);
  // After 30 of 60 frames t is 0.5, and the out-quad curve gives 1 - (1 - 0.5)² = 0.75, where a
  // linear one would give 0.5.
  EXPECT_NEAR(eased, 0.75f, 1e-4f);
  EXPECT_EQ(instantDone, 1);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValuesAreReadWhenItEnds) {
  GameObject& box = object("Box");
  int completions = 0;
  const TweenRef ref = tweens()
                           .localMove(box, Vec3(2.0f, 0.0f, 0.0f), 0.5f)
                           .ease(Ease::Linear)
                           .delay(0.25f)
                           .onComplete([&](Tween&) { ++completions; });
  frames(5);
  EXPECT_EQ(box.transform().localPosition(), Vec3(0.0f));
  EXPECT_EQ(ref.elapsed(), 0.0f);
  // Moved by other code while the tween waits: the tween starts from here.
  box.transform().setLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
  // This is frame 30: the delay took 15 frames and the move has had 15 of its 30. Halfway from the
  // new start 1 to the target 2 is 1.5; a start value read at creation would give 1.
  frames(25);
  EXPECT_NEAR(box.transform().localPosition().x, 1.5f, 1e-4f);
  frames(14);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(box.transform().localPosition(), Vec3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndEndsWhereTheObjectWas) {
  GameObject& star = object("Star", Vec3(3.0f, 40.0f, 0.0f));
  star.transform().setLocalScale(Vec3(2.0f));
  tweens().localMoveY(star, 500.0f, 1.0f).ease(Ease::Linear).delay(0.5f).from();
  tweens().scale(star, 0.0f, 1.0f).ease(Ease::Linear).from();
  // Both start values are in place before any frame has run, even for the move that has a delay,
  // so the star is not seen at its old place first.
  EXPECT_EQ(star.transform().localPosition(), Vec3(3.0f, 500.0f, 0.0f));
  EXPECT_EQ(star.transform().localScale(), Vec3(0.0f));
  frames(30);
  // The half-second delay has just run out and the move has not begun, while the scale, which has
  // no delay, is halfway from 0 to 2.
  EXPECT_EQ(star.transform().localPosition().y, 500.0f);
  EXPECT_NEAR(star.transform().localScale().x, 1.0f, 1e-4f);
  frames(90);
  EXPECT_EQ(star.transform().localPosition(), Vec3(3.0f, 40.0f, 0.0f));
  EXPECT_EQ(star.transform().localScale(), Vec3(2.0f));
}

// One row for each loop type, with the value expected a quarter into the second play and the value
// left when both plays are over.
struct LoopCase {
  LoopType type;
  float afterOneAndAQuarter;
  float atEnd;
};

TEST_F(TweenTest, TwoLoopsRestartGoBackOrCarryOn) {
  // 0 → 10 over 0.6 s (36 frames), linear, two plays.
  const LoopCase cases[] = {
      {LoopType::Restart, 2.5f, 10.0f},
      {LoopType::Yoyo, 7.5f, 0.0f},
      {LoopType::Incremental, 12.5f, 20.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float value = -1.0f;
    int completions = 0;
    const TweenRef ref = tweens()
                             .tweenFloat(nullptr, 0.0f, 10.0f, 0.6f, [&](float v) { value = v; })
                             .ease(Ease::Linear)
                             .loops(2, c.type)
                             .onComplete([&](Tween&) { ++completions; });
    // 45 frames are one play of 36 and a quarter of the next. Restart is at 2.5 again, Yoyo has
    // come back from 10 to 7.5, and Incremental adds a quarter to the first play's 10 and is at
    // 12.5.
    frames(45);
    EXPECT_NEAR(value, c.afterOneAndAQuarter, 1e-3f);
    // 71 frames have run, one short of two plays. The end of the first play must not have counted
    // as a completion.
    frames(26);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(value, c.atEnd);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ref);
  }
}

TEST_F(TweenTest, EndlessYoyoGoesBackAndForthAndNeverCompletes) {
  GameObject& glider = object("Glider");
  int completions = 0;
  const TweenRef ref = tweens()
                           .localMoveX(glider, 10.0f, 0.6f)
                           .ease(Ease::Linear)
                           .loops(-1, LoopType::Yoyo)
                           .onComplete([&](Tween&) { ++completions; });
  // Ten plays and a quarter: an even number of plays is behind it, so it is on the way out, at
  // 2.5. The 36 frames that follow bring it a quarter into a way back, at 7.5.
  frames(36 * 10 + 9);
  EXPECT_NEAR(glider.transform().localPosition().x, 2.5f, 1e-3f);
  frames(36);
  EXPECT_NEAR(glider.transform().localPosition().x, 7.5f, 1e-3f);
  EXPECT_TRUE(ref.isPlaying());
  EXPECT_EQ(completions, 0);
  // Elapsed time runs on across loops instead of starting again with each: 11.25 plays of 0.6 s
  // are 6.75 s.
  EXPECT_NEAR(ref.elapsed(), 11.25f * 0.6f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbackAndKillWithCompleteLandsAndCalls) {
  GameObject& a = object("A");
  GameObject& b = object("B");
  int aDone = 0;
  int bDone = 0;
  const TweenRef stopped = tweens()
                               .localMove(a, Vec3(4.0f, 0.0f, 0.0f), 1.0f)
                               .ease(Ease::Linear)
                               .onComplete([&](Tween&) { ++aDone; });
  const TweenRef finished = tweens()
                                .localMove(b, Vec3(0.0f, 4.0f, 0.0f), 1.0f)
                                .delay(1.0f)
                                .loops(3, LoopType::Yoyo)
                                .onComplete([&](Tween&) { ++bDone; });
  // After half a second A is halfway to 4, but B is still inside its one-second delay. Killing B
  // with completion has to skip the rest of the delay and all three plays, and still call back
  // once.
  frames(30);
  stopped.kill();
  finished.kill(true);
  EXPECT_FALSE(stopped);
  EXPECT_FALSE(finished);
  EXPECT_NEAR(a.transform().localPosition().x, 2.0f, 1e-4f);
  // Three yoyo plays end on the far side.
  EXPECT_EQ(b.transform().localPosition(), Vec3(0.0f, 4.0f, 0.0f));
  EXPECT_EQ(bDone, 1);
  frames(90);
  EXPECT_NEAR(a.transform().localPosition().x, 2.0f, 1e-4f);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTest, KillTweensOfAnObjectLeavesOthersRunning) {
  GameObject& panel = object("Panel");
  GameObject& other = object("Other");
  int completions = 0;
  // One counter serves the four tweens below, so the count also shows that the tween of the other
  // object was not completed along with the panel's.
  const auto count = [&](Tween&) { ++completions; };
  tweens().localMove(panel, Vec3(1.0f, 2.0f, 0.0f), 1.0f).onComplete(count);
  tweens().scale(panel, 3.0f, 1.0f).onComplete(count);
  const TweenRef endless = tweens().localRotateZ(panel, 90.0f, 1.0f).loops(-1).onComplete(count);
  const TweenRef elsewhere = tweens().localMoveX(other, 5.0f, 1.0f).onComplete(count);
  frames(10);

  EXPECT_EQ(tweens().killTweensOf(panel, true), 3);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(panel.transform().localScale(), Vec3(3.0f));
  // An endless tween completes at the end of the loop it is in.
  EXPECT_NEAR(angleZ(panel.transform().localRotation()), 90.0f, 1e-4f);
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(endless);
  EXPECT_FALSE(tweens().isTweening(panel));
  EXPECT_TRUE(elsewhere.isPlaying());
  // The return value counts the tweens killed, completed or not: one here, with the completion
  // count left at 3, and none when asked again.
  EXPECT_EQ(tweens().killTweensOf(other, false), 1);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(tweens().killTweensOf(other, false), 0);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsQuietly) {
  GameObject& parent = object("Parent");
  GameObject& child = object("Child", Vec3(0.0f), &parent);
  int completions = 0;
  const TweenRef ref =
      tweens().move(child, Vec3(5.0f), 0.5f).onComplete([&](Tween&) { ++completions; });
  float lastValue = 0.0f;
  const TweenRef colourRef =
      tweens().tweenFloat(&parent, 0.0f, 1.0f, 0.5f, [&](float v) { lastValue = v; });
  frames(10);
  // Destroying the parent takes the child with it, so the child's move has to end too. The float
  // tween writes to a plain variable and is tied to the parent only through the target it was
  // given.
  engine.destroy(parent);
  frames(1);
  // Read after the frame that follows the destruction, so the later comparison covers only frames
  // in which the tween must already be gone.
  const float frozen = lastValue;
  EXPECT_FALSE(ref);
  EXPECT_FALSE(colourRef);
  frames(40);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(lastValue, frozen);
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroHoldsEveryTween) {
  GameObject& box = object("Box");
  int completions = 0;
  const TweenRef ref =
      tweens().localMoveX(box, 1.0f, 0.5f).ease(Ease::Linear).onComplete([&](Tween&) {
        ++completions;
      });
  tweens().tweenFloat(nullptr, 0.0f, 1.0f, 0.0f, [](float) {}).onComplete([&](Tween&) {
    ++completions;
  });
  frames(15);
  // Only the zero-length tween has finished; the box is halfway. The same kind of tween made below
  // under time scale 0 has to wait, although it needs no time to pass.
  EXPECT_EQ(completions, 1);
  engine.time().timeScale = 0.0f;
  const TweenRef waiting =
      tweens().tweenFloat(nullptr, 0.0f, 1.0f, 0.0f, [](float) {}).onComplete([&](Tween&) {
        ++completions;
      });
  frames(200);
  EXPECT_NEAR(box.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_TRUE(ref.isPlaying());
  EXPECT_TRUE(waiting.isPlaying());
  EXPECT_EQ(completions, 1);
  engine.time().timeScale = 1.0f;
  // With time running again the box needs its remaining 15 frames and the waiting tween one, which
  // brings the count from 1 to 3.
  frames(15);
  EXPECT_EQ(box.transform().localPosition().x, 1.0f);
  EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  GameObject& ball = object("Ball");
  GameObject& camera = object("Camera");
  const TweenRef endless = tweens().localMoveY(camera, 3.0f, 0.2f).loops(-1, LoopType::Yoyo);
  TweenRef second;
  int secondDone = 0;
  tweens().localMoveX(ball, 2.0f, 0.25f).ease(Ease::Linear).onComplete([&](Tween& t) {
    t.kill();  // harmless: it is already over
    endless.kill();
    // Several new tweens in one callback grow the pool while this tween's slot is still in use.
    for (int i = 0; i < 8; ++i) tweens().tweenFloat(nullptr, 0.0f, 1.0f, 0.1f, [](float) {});
    // The tween is used again after the pool has grown, so the reference passed to the callback
    // must still hold. Its ref is already empty while its own callback runs.
    EXPECT_FALSE(t.ref());
    second = tweens().localMoveX(ball, 4.0f, 0.25f).ease(Ease::Linear).onComplete([&](Tween&) {
      ++secondDone;
    });
  });
  frames(15);
  EXPECT_FALSE(endless);
  // The second tween was made during this frame but has not moved yet. It first advances in the
  // next one, by 1/15 of the way from 2 to 4.
  EXPECT_EQ(ball.transform().localPosition().x, 2.0f);
  ASSERT_TRUE(second.isPlaying());
  frames(1);
  // Started from where the first one left the ball.
  EXPECT_NEAR(ball.transform().localPosition().x, 2.0f + 2.0f / 15.0f, 1e-4f);
  frames(14);
  EXPECT_EQ(ball.transform().localPosition().x, 4.0f);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, UpdatesRunInCreationOrderAcrossReusedSlots) {
  std::string calls;
  // The returned setter holds its label by value, because the parameter is gone when record
  // returns, and the shared string by reference, so that the tweens append to one sequence.
  const auto record = [&calls](char label) { return [&calls, label](float) { calls += label; }; };
  tweens().tweenFloat(nullptr, 0.0f, 1.0f, 0.0f, record('a'));
  tweens().tweenFloat(nullptr, 0.0f, 1.0f, 1.0f, record('b'));
  frames(1);
  EXPECT_EQ(calls, "ab");
  tweens().tweenFloat(nullptr, 0.0f, 1.0f, 1.0f, record('c'));  // takes the slot 'a' left
  tweens().tweenFloat(nullptr, 0.0f, 1.0f, 1.0f, record('d'));
  calls.clear();
  frames(1);
  // Going through the pool by slot would give "cbd", since 'c' sits in the earlier slot that 'a'
  // left.
  EXPECT_EQ(calls, "bcd");
}

TEST_F(TweenTest, RotateZTurnsTheShortWayOrAsGiven) {
  GameObject& shortWay = object("Short");
  shortWay.transform().setLocalRotation(rotationZ(170.0f));
  GameObject& fullTurn = object("Full");
  tweens().localRotateZ(shortWay, -170.0f, 0.5f).ease(Ease::Linear);
  tweens().localRotateZ(fullTurn, 360.0f, 0.5f, RotateMode::AsGiven).ease(Ease::Linear);
  // From 170 to -170 the short way is 20 degrees through 180, so halfway is 180; the long way
  // would pass 0. The full turn is at 180 as well, where the short way to 360 would not turn at
  // all. Absolute values are compared because 180 and -180 are the same angle.
  frames(15);
  EXPECT_NEAR(std::abs(angleZ(shortWay.transform().localRotation())), 180.0f, 1e-2f);
  EXPECT_NEAR(std::abs(angleZ(fullTurn.transform().localRotation())), 180.0f, 1e-2f);
  frames(15);
  EXPECT_NEAR(angleZ(shortWay.transform().localRotation()), -170.0f, 1e-3f);
  EXPECT_NEAR(angleZ(fullTurn.transform().localRotation()), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ColourAndAlphaFadeThroughGetterAndSetter) {
  GameObject& image = object("Image");
  Color tint{1.0f, 0.0f, 0.0f, 1.0f};
  Color label{0.0f, 1.0f, 0.0f, 1.0f};
  const auto tintGet = [&tint] { return tint; };
  const auto tintSet = [&tint](Color c) { tint = c; };
  tweens().fade(&image, tintGet, tintSet, 0.0f, 0.5f).ease(Ease::Linear);
  tweens()
      .color(
          nullptr, [&label] { return label; }, [&label](Color c) { label = c; },
          Color{0.0f, 0.0f, 1.0f, 0.5f}, 0.5f)
      .ease(Ease::Linear);
  // Halfway the fade has changed only the alpha of the tint, while the colour tween moves each
  // channel that differs: green 1 to 0.5, blue 0 to 0.5 and alpha 1 to 0.75.
  frames(15);
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
  EXPECT_NEAR(label.g, 0.5f, 1e-4f);
  EXPECT_NEAR(label.b, 0.5f, 1e-4f);
  EXPECT_NEAR(label.a, 0.75f, 1e-4f);
  tint.g = 1.0f;  // changed elsewhere mid-fade: the alpha fade keeps it
  frames(15);
  EXPECT_EQ(tint, (Color{1.0f, 1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(label, (Color{0.0f, 0.0f, 1.0f, 0.5f}));
}

// Records one shake in an engine of its own, so that tween ids start afresh on each call. The
// fillers made first use up ids, and so a different count gives the shake a different id with
// everything else equal.
std::vector<Vec3> shakePath(int tweensBefore) {
  const testing::TempDir data;
  Engine engine(headlessConfig(data));
  for (int i = 0; i < tweensBefore; ++i)
    engine.tweens().tweenFloat(nullptr, 0.0f, 1.0f, 0.0f, [](float) {});
  GameObject& o = engine.createObject("Shaken");
  o.transform().setLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
  engine.tweens().shakePosition(o, 0.5f, Vec3(0.5f, 0.25f, 0.0f), 10, 90.0f, false, true);
  std::vector<Vec3> path;
  // The shake lasts 30 frames, so path[29] is the frame it ends on; one more frame is recorded
  // after it.
  for (int i = 0; i < 31; ++i) {
    engine.runFrame();
    path.push_back(o.transform().localPosition());
  }
  return path;
}

TEST(TweenShake, StaysWithinStrengthEndsOnTheStartAndRepeatsForTheSameTween) {
  const std::vector<Vec3> path = shakePath(0);
  float widest = 0.0f;
  for (const Vec3& p : path) {
    const Vec3 offset = p - Vec3(1.0f, 2.0f, 3.0f);
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(offset.y), 0.25f + 1e-5f);
    EXPECT_EQ(offset.z, 0.0f);
    // Without this measure a shake that never moved would pass the bounds checked above.
    widest = std::max(widest, std::abs(offset.x) + std::abs(offset.y));
  }
  EXPECT_GT(widest, 0.2f);
  EXPECT_EQ(path[29], Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(shakePath(0), path);
  EXPECT_NE(shakePath(1), path);  // another tween id, another path
}

TEST_F(TweenTest, SnappedShakeMovesByWholeUnits) {
  GameObject& o = object("Shaken");
  tweens().shakePosition(o, 1.0f, 3.0f, 10, 90.0f, true, false);
  // Rounding could turn small offsets into 0, and an object at rest would pass both checks in the
  // loop, so at least one real step is asked for.
  bool moved = false;
  for (int i = 0; i < 59; ++i) {
    frames(1);
    const Vec3 p = o.transform().localPosition();
    EXPECT_EQ(p, glm::round(p));
    EXPECT_LE(std::abs(p.x), 3.0f);
    moved = moved || p != Vec3(0.0f);
  }
  EXPECT_TRUE(moved);
  frames(1);
  EXPECT_EQ(o.transform().localPosition(), Vec3(0.0f));
}

TEST_F(TweenTest, PunchSwingsBothWaysWithinThePunchAndReturnsToTheOriginalScale) {
  GameObject& button = object("Button");
  button.transform().setLocalScale(Vec3(2.0f));
  int completions = 0;
  tweens().punchScale(button, Vec3(0.5f, 0.5f, 0.0f), 0.5f, 10, 1.0f).onComplete([&](Tween&) {
    ++completions;
  });
  // Both start at the resting scale, which makes each record a swing to its own side: the punch of
  // 0.5 allows 1.5 to 2.5, and the checks want more than 2.3 and less than 1.8.
  float highest = 2.0f;
  float lowest = 2.0f;
  for (int i = 0; i < 29; ++i) {
    frames(1);
    const Vec3 s = button.transform().localScale();
    EXPECT_LE(std::abs(s.x - 2.0f), 0.5f + 1e-5f);
    EXPECT_EQ(s.z, 2.0f);
    highest = std::max(highest, s.x);
    lowest = std::min(lowest, s.x);
  }
  EXPECT_GT(highest, 2.3f);
  EXPECT_LT(lowest, 1.8f);
  frames(1);
  EXPECT_EQ(button.transform().localScale(), Vec3(2.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessYoyoPunchComesBackToTheOriginalScaleAtEveryLoop) {
  GameObject& pulse = object("Pulse");
  tweens().punchPosition(pulse, Vec3(0.0f, 1.0f, 0.0f), 0.5f, 1, 1.0f).loops(-1, LoopType::Yoyo);
  GameObject& grow = object("Grow");
  tweens().punchScale(grow, Vec3(0.1f), 0.5f, 1, 1.0f).loops(-1, LoopType::Yoyo);
  for (int loop = 0; loop < 4; ++loop) {
    // Reset for each loop, so that every one of the four, played forwards or backwards, has to
    // reach nearly the full punch by itself and be back at rest on its 30th frame. Otherwise a
    // drift from loop to loop could go unseen.
    float highest = 0.0f;
    float widest = 1.0f;
    for (int i = 0; i < 30; ++i) {
      frames(1);
      highest = std::max(highest, pulse.transform().localPosition().y);
      widest = std::max(widest, grow.transform().localScale().x);
    }
    EXPECT_GT(highest, 0.9f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GT(widest, 1.09f);
    EXPECT_NEAR(pulse.transform().localPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(grow.transform().localScale().x, 1.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace pelloran
