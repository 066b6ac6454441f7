/*
 * Steps a headless engine by frames or seconds and checks when delayed calls and routines run
 * against the game clock. Most checks compare recorded times, with a window of one frame at 1/60
 * s, because work due between two frames can run only on the later one. The last tests slow, stop
 * or hold that clock and check that whatever depends on it waits too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/reflector.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

/// Counts calls of its operation and runs routines handed to it.
class Timed : public Component {
 public:
  // The string is what invoke looks up; a name not registered here is logged and not called.
  static void reflect(TypeInfo& type) { Reflector<Timed>(type, "Timed").operation("Ring", &Timed::Ring); }
  void Ring() { rings.push_back(engine().time().time); }
  std::vector<float> rings;
};

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override { TypeRegistry::ensure<Timed>(); }
  Timed& make() { return engine->createObject("Clock").addComponent<Timed>(); }
  testing::HeadlessEngine engine;
};

TEST_F(TimingTest, DelayedCallByNameFiresOnceAtItsGameTime) {
  Timed& t = make();
  t.invoke("Ring", 3.0f);
  // Stops just short of 3 s; the next 0.05 s is about three frames and crosses it.
  engine.seconds(2.98f);
  EXPECT_TRUE(t.rings.empty());
  engine.seconds(0.05f);
  ASSERT_EQ(t.rings.size(), 1u);
  EXPECT_GE(t.rings[0], 3.0f);
  EXPECT_LT(t.rings[0], 3.0f + 1.0f / 60.0f + 1e-4f);
  engine.seconds(5.0f);
  EXPECT_EQ(t.rings.size(), 1u);
}

TEST_F(TimingTest, DelayedCallsRunEarliestFirstAndDieWithTheirComponent) {
  Timed& a = make();
  std::vector<int> order;
  // Queued later-first, so an order of {1, 2} can come only from sorting by due time.
  a.invokeAfter(0.2f, [&] { order.push_back(2); });
  a.invokeAfter(0.1f, [&] { order.push_back(1); });
  engine.seconds(0.3f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  a.invokeAfter(0.1f, [&] { order.push_back(3); });
  engine->destroy(a.gameObject());
  engine.seconds(0.3f);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(TimingTest, UnknownOperationIsLoggedNotCalled) {
  Timed& t = make();
  t.invoke("Missing", 0.1f);
  EXPECT_TRUE(engine->log().contains("no operation 'Missing'"));
}

// A coroutine keeps reference parameters as references, so marks and the engine must still exist
// whenever it resumes. A full run leaves five marks: start, after 1 s, one frame later, at 2 s or
// after, and -1 from the end of a frame.
Routine stepper(std::vector<float>& marks, Engine& e) {
  marks.push_back(e.time().time);
  co_await waitSeconds(1.0f);
  marks.push_back(e.time().time);
  co_await nextFrame();
  marks.push_back(e.time().time);
  co_await waitUntil([&e] { return e.time().time >= 2.0f; });
  marks.push_back(e.time().time);
  co_await endOfFrame();
  marks.push_back(-1.0f);
}

TEST_F(TimingTest, RoutineWaitsGameSecondsFramesAndConditions) {
  Timed& t = make();
  std::vector<float> marks;
  t.startRoutine(stepper(marks, *engine));
  ASSERT_EQ(marks.size(), 1u) << "runs at once up to its first wait";
  engine.seconds(0.99f);
  // Advances one frame at a time to stop exactly on the frame that wakes the routine, so that the
  // following nextFrame wait can be checked alone. The 2 s bound ends the loop if it never wakes.
  EXPECT_EQ(marks.size(), 1u);
  while (marks.size() < 2 && engine->time().time < 2.0f) engine.frames(1);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_GE(marks[1], 1.0f);
  EXPECT_LT(marks[1], 1.0f + 1.0f / 60.0f + 1e-4f);
  engine.frames(1);
  EXPECT_EQ(marks.size(), 3u) << "next frame, not the same one";
  engine.seconds(1.1f);
  ASSERT_EQ(marks.size(), 5u);
  EXPECT_GE(marks[3], 2.0f);
  EXPECT_EQ(engine->scheduler().runningRoutines(), 0u);
}

TEST_F(TimingTest, RoutineStopsWhenItsObjectIsDestroyed) {
  Timed& t = make();
  std::vector<float> marks;
  t.startRoutine(stepper(marks, *engine));
  engine->destroy(t.gameObject());
  engine.seconds(3.0f);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(engine->scheduler().runningRoutines(), 0u);
}

TEST_F(TimingTest, TimeScaleZeroStopsTheGameClockAndEverythingOnIt) {
  Timed& t = make();
  std::vector<float> marks;
  t.invoke("Ring", 0.5f);
  t.startRoutine(stepper(marks, *engine));
  engine->time().timeScale = 0.0f;
  const float before = engine->time().time;
  const float fixedBefore = engine->time().fixedTime;
  engine.frames(120);
  EXPECT_EQ(engine->time().time, before);
  EXPECT_EQ(engine->time().fixedTime, fixedBefore);
  EXPECT_TRUE(t.rings.empty());
  EXPECT_EQ(marks.size(), 1u);
  // Unscaled time keeps running: 120 frames of 1/60 s make 2 s.
  EXPECT_NEAR(engine->time().unscaledTime, 2.0f, 1e-3f);

  engine->time().timeScale = 1.0f;
  engine.seconds(1.1f);
  EXPECT_EQ(t.rings.size(), 1u);
  EXPECT_GE(marks.size(), 2u);
}

TEST_F(TimingTest, HalfTimeScaleHalvesGameTimeAndFixedSteps) {
  engine->time().timeScale = 0.5f;
  engine.frames(60);
  EXPECT_NEAR(engine->time().time, 0.5f, 1e-4f);
  // Fixed time moves in whole steps and may trail the game clock, hence the wider tolerance.
  EXPECT_NEAR(engine->time().fixedTime, 0.5f, 0.021f);
}

/// Holds the frames for a set number of them, counting what it is handed.
class CountingHold final : public FrameHold {
 public:
  // The count is a reference to the test's variable, so it can be read after the hold is gone.
  CountingHold(Engine& e, int frames, int& seen) : engine(e), left(frames), held(seen) {}
  bool heldFrame(float) override {
    ++held;
    // Returning false ends the hold. With 60 frames, calls 1 to 59 return true and the 60th,
    // already counted, returns false.
    return --left > 0;
  }
  Renderer& picture() override { return engine.renderer(); }

 private:
  Engine& engine;
  int left;
  int& held;
};

TEST_F(TimingTest, AHoldStopsTheSceneAndItsClocksUntilItLetsGo) {
  Timed& t = make();
  t.invoke("Ring", 0.5f);
  engine.frames(2);
  // A copy, not a reference, so it keeps the values from before the hold.
  const Time before = engine->time();
  int held = 0;
  engine->hold(std::make_unique<CountingHold>(*engine, 60, held));
  engine->input().pressPointer(Vec2(10.0f, 10.0f));
  engine.frames(60);
  EXPECT_EQ(held, 60);
  EXPECT_FALSE(engine->holding());
  EXPECT_EQ(engine->time().time, before.time);
  EXPECT_EQ(engine->time().frameCount, before.frameCount);
  EXPECT_TRUE(t.rings.empty()) << "a second of held frames moved no delayed call";
  engine.frames(1);
  EXPECT_FALSE(engine->input().pointerDown()) << "a press made during the hold is not the scene's";
  // The call was due at 0.5 s; the three frames run outside the hold plus this half second take
  // the clock past it.
  engine.seconds(0.5f);
  EXPECT_EQ(t.rings.size(), 1u);
}

}  // namespace
}  // namespace pelloran
