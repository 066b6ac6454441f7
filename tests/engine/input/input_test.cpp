/*
 * Tests how input reaches the engine and how it reads back during a frame. Most tests inject
 * events into a headless engine, run one frame and check the pointer, touches, keys or stick,
 * since injected input shows only once a frame has run. One test records a session to a file and
 * replays it in a second engine. The last two skip the engine and check the translation of SDL
 * events into engine events, including the change from window pixels to the design screen.
 */
#include <gtest/gtest.h>

#include "tests/support/headless_engine.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/input/input_script.h"
#include "engine/input/sdl_input.h"
#include "engine/register_engine_components.h"

namespace pelloran::test {
namespace {

// The caller keeps the TempDir: it has to be declared before the engine so that the folder
// outlives it.
EngineConfig headless(const testing::TempDir& data) {
  EngineConfig c;
  c.headless = true;
  c.quietLog = true;
  c.dataDir = data.str();
  return c;
}

TEST(Input, InjectedPointerAndTouchesReadBackFrameByFrame) {
  const testing::TempDir data;
  Engine engine(headless(data));
  Input& in = engine.input();
  in.pressPointer(Vec2(100.0f, 200.0f));
  // 3 is the finger's id, which later moves and the end must repeat. touch(0) below is a position
  // in the list of current touches, not an id.
  in.beginTouch(3, Vec2(10.0f, 10.0f));
  engine.runFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(100.0f, 200.0f));
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);

  in.movePointer(Vec2(120.0f, 210.0f));
  in.moveTouch(3, Vec2(40.0f, 50.0f));
  engine.runFrame();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vec2(120.0f, 210.0f));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(30.0f, 40.0f));
  EXPECT_FLOAT_EQ(in.touch(0).deltaTime, 1.0f / 60.0f);

  engine.runFrame();
  // A finger that stays put is still reported, with the phase Stationary and no delta.
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(0.0f));

  in.releasePointer(Vec2(120.0f, 210.0f));
  in.endTouch(3, Vec2(40.0f, 50.0f));
  in.pressBack();
  engine.runFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.backKeyDown());
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  // An ended touch, a pointer release and a back press each last one frame. This further frame
  // shows that they clear by themselves.
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerUp());
  EXPECT_FALSE(in.backKeyDown());
}

TEST(Input, WheelZoomsAsATwoFingerPinchAboutTheScreenCentre) {
  const testing::TempDir data;
  Engine engine(headless(data));
  Input& in = engine.input();
  in.inject({InputEvent::Kind::Wheel, Vec2(0.0f), 0, 2.0f});
  engine.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  const Touch& a = in.touch(0);
  const Touch& b = in.touch(1);
  // The design screen is 1280 by 720, so its centre is (640, 360).
  EXPECT_EQ((a.position + b.position) * 0.5f, Vec2(640.0f, 360.0f));
  // Position minus delta is where a finger was in the frame before, which gives the distance
  // before this step.
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  const float after = glm::length(a.position - b.position);
  // Each finger moves two steps outwards, so the distance between them grows by 2 × 2 = 4 steps'
  // worth of pixels.
  EXPECT_FLOAT_EQ(after - before, 4.0f * Input::kPinchPixelsPerStep) << "two steps away: fingers apart";
  EXPECT_EQ(a.phase, TouchPhase::Moved);

  in.inject({InputEvent::Kind::Wheel, Vec2(0.0f), 0, -1.0f});
  engine.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_LT(glm::length(in.touch(0).position - in.touch(1).position),
            glm::length((in.touch(0).position - in.touch(0).deltaPosition) - (in.touch(1).position - in.touch(1).deltaPosition)));

  // No wheel event comes in this frame, so the made-up fingers lift. They remain listed as Ended
  // for this one frame, as real ones do.
  engine.runFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended) << "the pinch ends when the wheel stops";
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 0);

  // A real touch takes precedence: the wheel adds no fingers to it, so a game never sees three.
  in.beginTouch(1, Vec2(5.0f, 5.0f));
  in.inject({InputEvent::Kind::Wheel, Vec2(0.0f), 0, 1.0f});
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 1) << "no pinch while a real finger is down";
}

TEST(Input, SessionIsRecordedAsAScriptThatReplaysTheSameInput) {
  const testing::TempDir dir;
  const std::string file = (dir.path() / "record.txt").string();
  std::vector<std::string> seen;
  {
    // The recording engine lives only in this block, so it is destroyed before its file is read.
    EngineConfig c = headless(dir);
    c.recordFile = file;
    Engine engine(c);
    engine.input().pressPointer(Vec2(10.0f, 20.0f));
    engine.runFrame();
    // A frame without input writes no event but still counts, which is why the next events carry
    // frame 2.
    engine.runFrame();
    engine.input().movePointer(Vec2(30.0f, 40.0f));
    engine.input().inject({InputEvent::Kind::Wheel, Vec2(0.0f), 0, 1.0f});
    engine.input().inject({InputEvent::Kind::Key, Vec2(0.0f), 0, 2.0f});
    engine.runFrame();
    engine.input().releasePointer(Vec2(30.0f, 40.0f));
    engine.runFrame();
  }
  std::string error;
  auto script = InputScript::load(file, error);
  ASSERT_TRUE(script) << error;
  // The five are the press in frame 0, the move, wheel and key in frame 2, and the release in
  // frame 3.
  ASSERT_EQ(script->events().size(), 5u);
  EXPECT_EQ(script->events()[0].frame, 0);
  EXPECT_EQ(script->events()[1].frame, 2);
  EXPECT_EQ(script->events()[4].frame, 3);

  Engine replay(headless(dir));
  replay.playInput(std::move(script));
  replay.runFrame();
  EXPECT_TRUE(replay.input().pointerDown());
  // Two frames run here, the idle frame 1 and then frame 2 with its three events.
  replay.runFrame();
  replay.runFrame();
  EXPECT_EQ(replay.input().pointerPosition(), Vec2(30.0f, 40.0f));
  EXPECT_EQ(replay.input().wheel(), 1.0f);
  EXPECT_TRUE(replay.input().keyDown(EngineKey::DebugPhysics));
  replay.runFrame();
  EXPECT_TRUE(replay.input().pointerUp());
  std::filesystem::remove(file);
}

TEST(Input, KeyCodesOutsideTheKeysAreIgnored) {
  const testing::TempDir data;
  Engine engine(headless(data));
  // Codes arrive as floats, and converting one that is not a number or does not fit to an integer
  // is undefined behaviour. The range has to be checked before the conversion. kKeyCodeCount
  // itself is the first code past the end.
  for (float code : {-1.0f, -1e20f, static_cast<float>(kKeyCodeCount), 1e20f, std::nanf("")})
    engine.input().inject({InputEvent::Kind::Key, Vec2(0.0f), 0, code});
  // A valid code after the bad ones shows that they did not block the queue. The three checks
  // below make sure that no bad code was clamped onto a real key.
  engine.input().inject({InputEvent::Kind::Key, Vec2(0.0f), 0, 3.0f});
  engine.runFrame();
  EXPECT_FALSE(engine.input().keyDown(EngineKey::Back));
  EXPECT_FALSE(engine.input().keyDown(EngineKey::DebugPhysics));
  EXPECT_FALSE(engine.input().keyDown(EngineKey::Confirm));
  EXPECT_TRUE(engine.input().keyDown(EngineKey::Fullscreen));
}

// Each case runs the same cycle: down and held in the first frame, only held in the second,
// neither after the release. A pad button's code is its own number, not the key's: pad 0 is
// Confirm, while key 5 is Left.
TEST(Input, KeysStayHeldUntilReleasedAndPadButtonsStandForKeys) {
  struct Case {
    InputEvent::Kind press, release;
    float code;
    EngineKey key;
  };
  using K = InputEvent::Kind;
  const Case cases[] = {{K::Key, K::KeyRelease, 5.0f, EngineKey::Left},
                        {K::Key, K::KeyRelease, 9.0f, EngineKey::ZoomIn},
                        {K::PadPress, K::PadRelease, 0.0f, EngineKey::Confirm},
                        {K::PadPress, K::PadRelease, 1.0f, EngineKey::Back},
                        {K::PadPress, K::PadRelease, 2.0f, EngineKey::Pause},
                        {K::PadPress, K::PadRelease, 3.0f, EngineKey::ZoomOut},
                        {K::PadPress, K::PadRelease, 4.0f, EngineKey::ZoomIn},
                        {K::PadPress, K::PadRelease, 5.0f, EngineKey::Up},
                        {K::PadPress, K::PadRelease, 6.0f, EngineKey::Down},
                        {K::PadPress, K::PadRelease, 7.0f, EngineKey::Left},
                        {K::PadPress, K::PadRelease, 8.0f, EngineKey::Right}};
  for (const Case& c : cases) {
    const testing::TempDir data;
    Engine engine(headless(data));
    Input& in = engine.input();
    in.inject({c.press, Vec2(0.0f), 0, c.code});
    engine.runFrame();
    EXPECT_TRUE(in.keyDown(c.key)) << c.code;
    EXPECT_TRUE(in.keyHeld(c.key)) << c.code;
    // Back is also reported through backKeyDown(), and no other key may set it.
    EXPECT_EQ(in.backKeyDown(), c.key == EngineKey::Back) << c.code;
    engine.runFrame();
    EXPECT_FALSE(in.keyDown(c.key)) << c.code;
    EXPECT_TRUE(in.keyHeld(c.key)) << c.code;
    in.inject({c.release, Vec2(0.0f), 0, c.code});
    engine.runFrame();
    EXPECT_FALSE(in.keyHeld(c.key)) << c.code;
  }
}

TEST(Input, HeldZoomKeysPinchAsTheWheelDoes) {
  const testing::TempDir data;
  Engine engine(headless(data));
  Input& in = engine.input();
  const auto span = [&in] { return glm::length(in.touch(0).position - in.touch(1).position); };
  in.pressKey(EngineKey::ZoomIn);
  engine.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  // The distance between the two made-up fingers before the pinch has moved them.
  const float rest = 400.0f;
  EXPECT_FLOAT_EQ(span() - rest, 2.0f * Input::kZoomKeyStepsPerFrame * Input::kPinchPixelsPerStep) << "apart: zoom in";
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 2) << "the pinch lasts while the key is held";
  // Releasing one zoom key and pressing the other between two frames keeps the pinch going, so the
  // distance carries on from where it was and has to fall below the resting one.
  in.releaseKey(EngineKey::ZoomIn);
  in.pressKey(EngineKey::ZoomOut);
  engine.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_LT(span(), rest) << "together: zoom out";
  in.releaseKey(EngineKey::ZoomOut);
  // The first frame ends the touches and the second removes them.
  engine.runFrame();
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TheStickHasADeadZoneAndStaysInRange) {
  const testing::TempDir data;
  Engine engine(headless(data));
  Input& in = engine.input();
  // Each call sets one axis and leaves the other as it was, so the expectations below build on one
  // another and their order matters.
  const auto stick = [&](int axis, float value) {
    in.inject({InputEvent::Kind::PadStick, Vec2(0.0f), axis, value});
    engine.runFrame();
    return in.stick();
  };
  // Alone, 0.15 lies inside the dead zone. With the same on the other axis the travel is the
  // square root of 0.045, about 0.21, which is outside, and both values then show unchanged.
  EXPECT_EQ(stick(0, 0.15f), Vec2(0.0f));
  EXPECT_EQ(stick(1, 0.15f), Vec2(0.15f, 0.15f)) << "the travel, not one axis, leaves the dead zone";
  // A value beyond the range is clamped to -1. One that is not a number is dropped, so the axis
  // keeps its last value.
  EXPECT_EQ(stick(0, -3.0f), Vec2(-1.0f, 0.15f));
  EXPECT_EQ(stick(1, std::nanf("")), Vec2(-1.0f, 0.15f));
  EXPECT_EQ(stick(2, 1.0f), Vec2(-1.0f, 0.15f)) << "no third axis";
}

TEST(Input, PointerWorldPositionGoesThroughTheMainCamera) {
  const testing::TempDir data;
  Engine engine(headless(data));
  // The scene names a Camera, so the engine's components must be registered before it is loaded.
  registerEngineComponents();
  ASSERT_TRUE(engine.loadSceneFromText("T", R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [3, 1, -10],
      "components": [{"type": "Camera", "orthographicSize": 5}]}]})", "t.json"));
  // The point lies 72 px above the centre, as y grows upwards on the design screen. 72 / 360 × 5
  // is 1 unit, and the camera's own y of 1 makes it 2. At the centre in x, the result is the
  // camera's 3.
  engine.input().pressPointer(Vec2(640.0f, 360.0f + 72.0f));
  engine.runFrame();
  const Vec2 w = engine.input().pointerWorldPosition(engine);
  EXPECT_NEAR(w.x, 3.0f, 1e-4f);
  EXPECT_NEAR(w.y, 2.0f, 1e-4f) << "72 px of 360 is a fifth of the half height 5";
}

TEST(SdlInput, EventsAreFlippedAndScaledFromTheWindowToTheDesignScreen) {
  // A 2560 × 1600 window shows the design screen at scale 2, 80 px bars above and below.
  const Letterbox box{Vec2(0.0f, 80.0f), 2.0f, Vec2(2560.0f, 1600.0f)};
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The bar is taken off and the rest divided by the scale: x is 200 / 2 = 100, and y is (80 - 80)
  // / 2 = 0 from the top. SDL counts y downwards, so it flips to 720 - 0 = 720.
  e.button.x = 200;
  e.button.y = 80;
  auto ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::PointerPress);
  EXPECT_EQ(ev->position, Vec2(100.0f, 720.0f)) << "top of the design screen";

  e.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(translateSdlEvent(e, box));

  // SDL_Event is a union, so it is zeroed before another kind of event is filled in; otherwise
  // bytes of the mouse event would show through.
  e = SDL_Event{};
  e.type = SDL_FINGERMOTION;
  e.tfinger.fingerId = 4;
  // SDL gives finger positions as fractions of the window. Here y is 0.5 × 1600 = 800 px, less the
  // 80 px bar and halved 360, and the flip leaves it at 360.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::TouchMove);
  EXPECT_EQ(ev->finger, 4);
  EXPECT_EQ(ev->position, Vec2(640.0f, 360.0f));

  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  // Escape has an event kind of its own, while other keys arrive as Key with the engine key's code
  // in amount.
  EXPECT_EQ(ev->kind, InputEvent::Kind::BackKey);
  e.key.keysym.scancode = SDL_SCANCODE_F3;
  ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::Key);
  EXPECT_EQ(ev->amount, static_cast<float>(EngineKey::DebugPhysics));

  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->amount, -1.0f);
}

TEST(SdlInput, KeysAndGamepadEventsBecomeEngineKeysAndPadEvents) {
  const Letterbox box;
  // A sym of 0 in a row shows that the arrow keys are recognised by scancode alone.
  struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    EngineKey key;
  };
  // Letters and signs go by what the key prints (an M elsewhere on the board still mutes).
  const KeyCase keys[] = {{SDL_SCANCODE_LEFT, 0, EngineKey::Left},     {SDL_SCANCODE_DOWN, 0, EngineKey::Down},
                          {SDL_SCANCODE_SEMICOLON, SDLK_m, EngineKey::Mute}, {SDL_SCANCODE_P, SDLK_p, EngineKey::Pause},
                          {SDL_SCANCODE_EQUALS, SDLK_EQUALS, EngineKey::ZoomIn},
                          {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, EngineKey::ZoomOut},
                          {SDL_SCANCODE_SPACE, SDLK_SPACE, EngineKey::Confirm},
                          {SDL_SCANCODE_S, SDLK_s, EngineKey::Skip}};
  for (const KeyCase& k : keys) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = k.scancode;
    e.key.keysym.sym = k.sym;
    auto ev = translateSdlEvent(e, box);
    ASSERT_TRUE(ev) << k.sym;
    EXPECT_EQ(ev->kind, InputEvent::Kind::Key);
    EXPECT_EQ(ev->amount, static_cast<float>(k.key));
    e.type = SDL_KEYUP;
    ev = translateSdlEvent(e, box);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->kind, InputEvent::Kind::KeyRelease);
    EXPECT_EQ(ev->amount, static_cast<float>(k.key));
    // The same event as a new press apart from the repeat flag, so that flag alone must suppress
    // it.
    e.type = SDL_KEYDOWN;
    e.key.repeat = 1;
    EXPECT_FALSE(translateSdlEvent(e, box)) << "a repeat is no new press";
  }

  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  auto ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::PadPress);
  EXPECT_EQ(ev->amount, static_cast<float>(PadButton::Start));
  e.type = SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::PadRelease);
  EXPECT_EQ(ev->amount, static_cast<float>(PadButton::DpadLeft));

  e = SDL_Event{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // This is the lowest value SDL reports for an axis. It is one step larger in size than the
  // highest, 32767, and must still give exactly 1 once the sign is flipped.
  e.caxis.value = -32768;
  ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::PadStick);
  EXPECT_EQ(ev->finger, 1);
  EXPECT_EQ(ev->amount, 1.0f) << "pushed away from the player is up";
  // Only the left stick is translated, so the right one yields no event.
  e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  EXPECT_FALSE(translateSdlEvent(e, box));
}

}  // namespace
}  // namespace pelloran::test
