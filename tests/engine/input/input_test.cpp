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

EngineConfig headless() {
  EngineConfig c;
  c.headless = true;
  c.quietLog = true;
  c.dataDir = std::filesystem::temp_directory_path().string();
  return c;
}

TEST(Input, InjectedPointerAndTouchesReadBackFrameByFrame) {
  Engine engine(headless());
  Input& in = engine.input();
  in.pressPointer(Vec2(100.0f, 200.0f));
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
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerUp());
  EXPECT_FALSE(in.backKeyDown());
}

TEST(Input, WheelZoomsAsATwoFingerPinchAboutTheScreenCentre) {
  Engine engine(headless());
  Input& in = engine.input();
  in.inject({InputEvent::Kind::Wheel, Vec2(0.0f), 0, 2.0f});
  engine.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  const Touch& a = in.touch(0);
  const Touch& b = in.touch(1);
  EXPECT_EQ((a.position + b.position) * 0.5f, Vec2(640.0f, 360.0f));
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  const float after = glm::length(a.position - b.position);
  EXPECT_FLOAT_EQ(after - before, 4.0f * Input::kPinchPixelsPerStep) << "two steps away: fingers apart";
  EXPECT_EQ(a.phase, TouchPhase::Moved);

  in.inject({InputEvent::Kind::Wheel, Vec2(0.0f), 0, -1.0f});
  engine.runFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_LT(glm::length(in.touch(0).position - in.touch(1).position),
            glm::length((in.touch(0).position - in.touch(0).deltaPosition) - (in.touch(1).position - in.touch(1).deltaPosition)));

  engine.runFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended) << "the pinch ends when the wheel stops";
  engine.runFrame();
  EXPECT_EQ(in.touchCount(), 0);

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
    EngineConfig c = headless();
    c.recordFile = file;
    Engine engine(c);
    engine.input().pressPointer(Vec2(10.0f, 20.0f));
    engine.runFrame();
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
  ASSERT_EQ(script->events().size(), 5u);
  EXPECT_EQ(script->events()[0].frame, 0);
  EXPECT_EQ(script->events()[1].frame, 2);
  EXPECT_EQ(script->events()[4].frame, 3);

  Engine replay(headless());
  replay.playInput(std::move(script));
  replay.runFrame();
  EXPECT_TRUE(replay.input().pointerDown());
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
  Engine engine(headless());
  for (float code : {-1.0f, -1e20f, static_cast<float>(kKeyCodeCount), 1e20f, std::nanf("")})
    engine.input().inject({InputEvent::Kind::Key, Vec2(0.0f), 0, code});
  engine.input().inject({InputEvent::Kind::Key, Vec2(0.0f), 0, 3.0f});
  engine.runFrame();
  EXPECT_FALSE(engine.input().keyDown(EngineKey::Back));
  EXPECT_FALSE(engine.input().keyDown(EngineKey::DebugPhysics));
  EXPECT_FALSE(engine.input().keyDown(EngineKey::Confirm));
  EXPECT_TRUE(engine.input().keyDown(EngineKey::Fullscreen));
}

TEST(Input, PointerWorldPositionGoesThroughTheMainCamera) {
  Engine engine(headless());
  registerEngineComponents();
  ASSERT_TRUE(engine.loadSceneFromText("T", R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [3, 1, -10],
      "components": [{"type": "Camera", "orthographicSize": 5}]}]})", "t.json"));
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
  e.button.x = 200;
  e.button.y = 80;
  auto ev = translateSdlEvent(e, box);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->kind, InputEvent::Kind::PointerPress);
  EXPECT_EQ(ev->position, Vec2(100.0f, 720.0f)) << "top of the design screen";

  e.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(translateSdlEvent(e, box));

  e = SDL_Event{};
  e.type = SDL_FINGERMOTION;
  e.tfinger.fingerId = 4;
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

}  // namespace
}  // namespace pelloran::test
