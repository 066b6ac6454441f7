// A gamepad plugged in while the game runs, played by SDL's virtual joystick in a window of SDL's
// dummy video driver: it is opened as a game controller, its d-pad and A move and press the key
// focus; pulled out with a button held, the button comes up with it; plugged in again it works
// as before.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/register_engine_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

// Two buttons side by side, the left one the default.
constexpr const char* kTwoButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UIRect"}], "children": [
    {"name": "Left", "components": [{"type": "UIRect", "anchoredPosition": [-300, 0]}, {"type": "UIImage"},
      {"type": "UIButton", "isDefault": true}]},
    {"name": "Right", "components": [{"type": "UIRect", "anchoredPosition": [300, 0]}, {"type": "UIImage"},
      {"type": "UIButton"}]}]}]})";

// SDL's virtual game controller lays its buttons out in the controller's own order.
constexpr int kVirtualA = SDL_CONTROLLER_BUTTON_A;
constexpr int kVirtualDpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

/// A virtual gamepad, attached while it lives.
class VirtualPad {
 public:
  VirtualPad() {
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index >= 0) stick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return stick != nullptr; }
  void set(int button, bool down) { SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0); }
  void unplug() {
    if (!stick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    SDL_JoystickClose(stick);
    stick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

 private:
  int index = -1;
  SDL_Joystick* stick = nullptr;
};

class GamepadHotplugTest : public ::testing::Test {
 protected:
  GamepadHotplugTest() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    // The dummy driver's window never has the focus, and SDL keeps a pad's events from a window
    // without it.
    ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    EngineConfig config;
    config.quietLog = true;
    config.dataDir = data.str();
    registerEngineComponents();
    engine = std::make_unique<Engine>(config);
  }
  ~GamepadHotplugTest() override {
    engine.reset();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");
    ::unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->runFrame(1.0f / 60.0f);
  }
  void press(VirtualPad& pad, int button) {
    pad.set(button, true);
    frames(2);
    pad.set(button, false);
    frames(2);
  }
  UIButton& button(const char* path) { return *engine->find(path)->getComponent<UIButton>(); }

  testing::TempDir data;
  std::unique_ptr<Engine> engine;
};

TEST_F(GamepadHotplugTest, APadPluggedInMidRunDrivesTheFocusAndMayComeAndGo) {
  ASSERT_TRUE(engine->loadSceneFromText("Pad", kTwoButtons, "pad.json")) << engine->lastSceneError();
  int rightClicks = 0;
  button("Canvas/Right").addClickListener([&rightClicks] { ++rightClicks; });
  frames(3);  // the game runs, with no pad yet

  for (int plugging = 0; plugging < 2; ++plugging) {
    SCOPED_TRACE(plugging == 0 ? "first plug" : "plugged in again");
    const int clicksBefore = rightClicks;
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    frames(2);  // the arrival is an event of the next frames
    press(pad, kVirtualDpadRight);  // the first arrow shows the focus, on the default button
    EXPECT_EQ(Canvas::focusedButton(*engine), &button("Canvas/Left"));
    press(pad, kVirtualDpadRight);
    EXPECT_EQ(Canvas::focusedButton(*engine), &button("Canvas/Right"));
    press(pad, kVirtualA);
    EXPECT_EQ(rightClicks, clicksBefore + 1);

    // Pulled out with A held: the press counts once, and A does not stay held without its pad.
    pad.set(kVirtualA, true);
    frames(2);
    EXPECT_TRUE(engine->input().keyHeld(EngineKey::Confirm));
    pad.unplug();
    frames(5);
    EXPECT_EQ(rightClicks, clicksBefore + 2);
    EXPECT_FALSE(engine->input().keyHeld(EngineKey::Confirm));
    EXPECT_FALSE(button("Canvas/Right").pressed());
    engine->input().pressPointer(Vec2(10.0f, 10.0f));  // hides the focus for the next round
    frames(1);
    engine->input().releasePointer(Vec2(10.0f, 10.0f));
    frames(1);
  }
}

}  // namespace
}  // namespace pelloran
