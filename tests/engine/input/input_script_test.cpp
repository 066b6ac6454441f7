/*
 * Tests the text form of recorded input, one event a line with its frame number in front. Text is
 * parsed into a script and played into a headless engine frame by frame, malformed lines must be
 * refused with an error, and single events are formatted and parsed again to show that nothing is
 * lost. Parsing reports failure through an empty result and fills the error string passed in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/input/input_script.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// The script covers comment lines, trailing comments, a blank line and two events in the same
// frame. Frames count from 0, so the first event, at frame 1, shows only after the second frame
// has run.
TEST(InputScript, ReplaysPointerTouchAndBackFrameByFrame) {
  std::string error;
  auto script = InputScript::parse(
      "# a pull and a release\n"
      "1 press 100 200\n"
      "2 move 90 190   # dragging\n"
      "3 release 80 180\n"
      "3 touch-begin 0 10 20\n"
      "4 touch-move 0 15 25\n"
      "5 touch-end 0 15 25\n"
      "\n"
      "6 back\n",
      error);
  ASSERT_TRUE(script) << error;
  testing::HeadlessEngine engine;
  engine->playInput(std::move(script));
  Input& in = engine->input();

  engine.frames(1);  // frame 0
  EXPECT_FALSE(in.pointerHeld());
  engine.frames(1);  // frame 1
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 200));
  engine.frames(1);
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(90, 190));
  engine.frames(1);  // frame 3
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  // Frame 3 holds both the pointer's release and the start of a touch, and both must arrive in it.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  engine.frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  // The finger went from (10, 20) to (15, 25), and the delta is the step since the frame before.
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(5, 5));
  EXPECT_NEAR(in.touch(0).deltaTime, 1.0f / 60.0f, 1e-6f);
  engine.frames(1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  engine.frames(1);  // frame 6
  // An ended touch is still listed in the frame it ends, frame 5, and is gone in the next.
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(in.backKeyDown());
  engine.frames(1);
  EXPECT_FALSE(in.backKeyDown());
}

TEST(InputScript, RejectsMalformedLinesWithTheirNumber) {
  // The second row: numbers no player makes, each once undefined behaviour on its way to an int.
  for (const char* text : {"1 press 10\n", "x press 1 2\n", "1 jump 1 2\n", "1 back 3\n", "2 touch-begin 0 1\n",
                           "1 touch-begin 1e20 10 20\n", "1 touch-move 0.5 10 20\n", "1 key -1\n", "1 key 31\n",
                           "1 key 1e20\n", "1 key 1.5\n", "1 press nan 0\n", "1 press 0 inf\n", "1 move 1e39 0\n",
                           "1 wheel -1e300\n", "1 press 1,5 0\n", "1 key-up 31\n", "1 pad 10\n", "1 pad-up -1\n",
                           "1 stick 2 0\n", "1 stick 0.5 0\n", "1 stick 0 1.5\n", "1 stick 1 nan\n", "1 stick 0\n"}) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, error)) << text;
    // rfind with position 0 can match only at the start, so the message has to begin with the line
    // number.
    EXPECT_EQ(error.rfind("line 1:", 0), 0u) << error;
  }
}

TEST(InputScript, FormatReadsBack) {
  const InputEvent e{InputEvent::Kind::TouchMove, Vec2(12.5f, 3.0f), 1};
  std::string error;
  auto script = InputScript::parse(InputScript::format(7, e), error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->events().size(), 1u);
  EXPECT_EQ(script->events()[0].frame, 7);
  EXPECT_EQ(script->events()[0].event.kind, InputEvent::Kind::TouchMove);
  EXPECT_EQ(script->events()[0].event.position, Vec2(12.5f, 3.0f));
  EXPECT_EQ(script->events()[0].event.finger, 1);
}

TEST(InputScript, KeyAndGamepadEventsReadBackAsWritten) {
  // The last value is a key or button code, or the stick's travel. For a stick event the finger
  // slot carries the axis, here 1.
  const InputEvent events[] = {{InputEvent::Kind::Key, Vec2(0.0f), 0, 5.0f},
                               {InputEvent::Kind::KeyRelease, Vec2(0.0f), 0, 12.0f},
                               {InputEvent::Kind::PadPress, Vec2(0.0f), 0, 8.0f},
                               {InputEvent::Kind::PadRelease, Vec2(0.0f), 0, 0.0f},
                               {InputEvent::Kind::PadStick, Vec2(0.0f), 1, -0.9633f}};
  for (const InputEvent& e : events) {
    std::string error;
    auto script = InputScript::parse(InputScript::format(3, e), error);
    ASSERT_TRUE(script) << InputScript::format(3, e) << ": " << error;
    const InputEvent& back = script->events()[0].event;
    EXPECT_EQ(back.kind, e.kind) << InputScript::format(3, e);
    // The comparison is exact on purpose: -0.9633 must come back as the same float, so the text
    // needs enough digits.
    EXPECT_EQ(back.amount, e.amount) << InputScript::format(3, e);
    EXPECT_EQ(back.finger, e.finger) << InputScript::format(3, e);
  }
}

TEST(InputScript, EveryRecordedFloatReadsBackBitForBit) {
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> onScreen(-2000.0f, 2000.0f);
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds take a small y, below 0.2 in size, and even rounds the float next to a random
    // one. Both tend to need many digits, which a format with few decimals would lose.
    const Vec2 p(onScreen(random), i % 2 ? onScreen(random) * 1e-4f : std::nextafter(onScreen(random), 0.0f));
    const InputEvent e{InputEvent::Kind::PointerMove, p, 0};
    std::string error;
    auto script = InputScript::parse(InputScript::format(i, e), error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events()[0].event.position, p) << InputScript::format(i, e);
  }
}

}  // namespace
}  // namespace pelloran
