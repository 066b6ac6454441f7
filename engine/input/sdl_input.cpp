/*
 * Turns SDL's mouse, wheel, finger, keyboard and gamepad events into the engine's InputEvents, and
 * keeps plugged-in gamepads open so that SDL reports their buttons and sticks. translateSdlEvent
 * keeps no state: its result depends only on the event and the letterbox, and an event with no
 * meaning here gives nullopt. Gamepads does hold state, and has to be handed a pad's arrival
 * before that pad's buttons or stick can come through translateSdlEvent. On a removal it queues
 * the closing events into Input itself, since SDL's removal event has no InputEvent of its own.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace pelloran {

// Undoes the letterbox, then flips y. With offset (0, 40) and scale 1.5, window point (300, 190)
// becomes (200, 100) from the top, so (200, 620) from the bottom. Nothing is clamped: a point on
// the bars lands outside 0 … 1280 or 0 … 720. The scale must not be zero.
Vec2 windowToDesign(Vec2 window, const Letterbox& letterbox) {
  const Vec2 design = (window - letterbox.offset) / letterbox.scale;
  return Vec2(design.x, kDesignScreen.y - design.y);
}

namespace {

// For events that have a place; `finger` stays 0 for the mouse pointer.
InputEvent at(InputEvent::Kind kind, Vec2 window, const Letterbox& letterbox, int finger = 0) {
  InputEvent e;
  e.kind = kind;
  e.position = windowToDesign(window, letterbox);
  e.finger = finger;
  return e;
}

// For events without a place: position and finger keep their zeros. The code travels as a float,
// which holds such small whole numbers exactly, so Undo goes out as 15.0.
InputEvent coded(InputEvent::Kind kind, float code) {
  InputEvent e;
  e.kind = kind;
  e.amount = code;
  return e;
}

// Letters and signs by what the key prints, so that M mutes on every layout; the rest by place.
std::optional<EngineKey> engineKeyOf(const SDL_Keysym& keysym) {
  // The printed sign is tried first; only keys it does not settle reach the scancode switch below.
  switch (keysym.sym) {
    case SDLK_m: return EngineKey::Mute;
    case SDLK_p: return EngineKey::Pause;
    case SDLK_s: return EngineKey::Skip;
    case SDLK_r: return EngineKey::ReplayShot;
    case SDLK_z: return EngineKey::Undo;
    case SDLK_y: return EngineKey::Redo;
    case SDLK_d: return EngineKey::Duplicate;
    case SDLK_q: return EngineKey::TurnLeft;
    case SDLK_e: return EngineKey::TurnRight;
    case SDLK_w: return EngineKey::NextWorld;
    case SDLK_b: return EngineKey::CycleBalls;
    case SDLK_t: return EngineKey::CycleTarget;
    case SDLK_c: return EngineKey::ShareLevel;
    case SDLK_v: return EngineKey::ImportLevel;
    case SDLK_n: return EngineKey::NewLevel;
    case SDLK_x: return EngineKey::DeleteLevel;
    case SDLK_PLUS:
    // Where + is the shifted = key, this lets it zoom in without Shift.
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return EngineKey::ZoomIn;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return EngineKey::ZoomOut;
    default: break;
  }
  switch (keysym.scancode) {
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_BACKSPACE: return EngineKey::Remove;
    case SDL_SCANCODE_TAB: return EngineKey::NextPiece;
    case SDL_SCANCODE_PAGEDOWN: return EngineKey::NextLevel;
    case SDL_SCANCODE_PAGEUP: return EngineKey::PreviousLevel;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return EngineKey::Back;
    case SDL_SCANCODE_F3: return EngineKey::DebugPhysics;
    case SDL_SCANCODE_F11: return EngineKey::Fullscreen;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return EngineKey::Confirm;
    case SDL_SCANCODE_LEFT: return EngineKey::Left;
    case SDL_SCANCODE_RIGHT: return EngineKey::Right;
    case SDL_SCANCODE_UP: return EngineKey::Up;
    case SDL_SCANCODE_DOWN: return EngineKey::Down;
    default: return std::nullopt;
  }
}

// Both directions use the same mapping, so a release carries the same code as its press.
std::optional<InputEvent> fromKey(const SDL_KeyboardEvent& k, bool down) {
  // The system's auto-repeat would otherwise look like a new press again and again while a key is
  // held.
  if (k.repeat) return std::nullopt;
  const std::optional<EngineKey> engineKey = engineKeyOf(k.keysym);
  if (!engineKey) return std::nullopt;
  // Back goes down as its own event kind, with no code; its release is an ordinary KeyRelease with
  // code 1.
  if (down && *engineKey == EngineKey::Back) return coded(InputEvent::Kind::BackKey, 0.0f);
  return coded(down ? InputEvent::Kind::Key : InputEvent::Kind::KeyRelease, static_cast<float>(*engineKey));
}

std::optional<PadButton> padButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    default: return std::nullopt;
  }
}

std::optional<InputEvent> fromPadButton(const SDL_ControllerButtonEvent& b, bool down) {
  const std::optional<PadButton> button = padButtonOf(b.button);
  if (!button) return std::nullopt;
  return coded(down ? InputEvent::Kind::PadPress : InputEvent::Kind::PadRelease, static_cast<float>(*button));
}

// PadStick reuses `finger` for the axis: 0 across, 1 up.
InputEvent stickAxis(int axis, float value) {
  InputEvent e = coded(InputEvent::Kind::PadStick, value);
  e.finger = axis;
  return e;
}

std::optional<InputEvent> fromPadAxis(const SDL_ControllerAxisEvent& a) {
  // SDL's axes run −32768 … 32767 with y pointing down; ours run −1 … 1 with y up.
  const float value = std::clamp(static_cast<float>(a.value) / 32767.0f, -1.0f, 1.0f);
  // The clamp matters at one end only: −32768 / 32767 falls just below −1. Small values pass
  // unchanged, as the dead zone belongs to Input::stick().
  if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) return stickAxis(0, value);
  // Pushed fully up, SDL gives −32768, which is clamped to −1 and negated here to 1.
  if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) return stickAxis(1, -value);
  return std::nullopt;
}

}  // namespace

std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, const Letterbox& letterbox) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports the first finger as the mouse: that is our primary pointer.
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const Vec2 p(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      return at(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerPress : InputEvent::Kind::PointerRelease, p,
                letterbox);
    }
    case SDL_MOUSEMOTION:
      // Sent whether or not a button is down, so the pointer position also follows a hovering
      // mouse.
      return at(InputEvent::Kind::PointerMove,
                Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), letterbox);
    case SDL_MOUSEWHEEL: {
      // Wheel events that SDL makes from a touch device are dropped; fingers arrive as touches
      // below.
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent e;
      e.kind = InputEvent::Kind::Wheel;
      const float steps = static_cast<float>(event.wheel.y);
      // With a flipped ("natural") direction SDL reports the opposite sign, so −1 becomes 1 and
      // positive still means away from the user.
      e.amount = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
      return e;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const InputEvent::Kind kind = event.type == SDL_FINGERDOWN   ? InputEvent::Kind::TouchBegin
                                    : event.type == SDL_FINGERUP   ? InputEvent::Kind::TouchEnd
                                                                   : InputEvent::Kind::TouchMove;
      // SDL gives fingers as fractions of the window, so they are scaled to window pixels before
      // the letterbox is undone. In a 1920 × 1080 window, (0.5, 0.25) is pixel (960, 270); with
      // scale 1.5 and no offset that is design point (640, 540).
      const Vec2 p(event.tfinger.x * letterbox.windowSize.x, event.tfinger.y * letterbox.windowSize.y);
      return at(kind, p, letterbox, static_cast<int>(event.tfinger.fingerId));
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return fromKey(event.key, event.type == SDL_KEYDOWN);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return fromPadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION:
      return fromPadAxis(event.caxis);
    default:
      return std::nullopt;
  }
}

// Defined here so that the header needs no SDL types. Each pointer owns one open reference to a
// pad, and dropping it from `open` closes the pad.
struct Gamepads::Devices {
  struct Close {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
  };
  std::vector<std::unique_ptr<SDL_GameController, Close>> open;
  // True only if the constructor's start succeeded; the destructor then owes SDL exactly one
  // matching quit.
  bool started = false;
};

Gamepads::Gamepads() : devices(std::make_unique<Devices>()) {
  devices->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
  // Pads must be closed while the gamepad subsystem is still running, so this comes before the
  // quit.
  devices->open.clear();
  if (devices->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::count() const { return static_cast<int>(devices->open.size()); }

void Gamepads::handle(const SDL_Event& event, Input& input) {
  auto& open = devices->open;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // On arrival `which` is a device index; on removal it is the pad's instance id.
    if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // Pads are compared by instance id, which stays the same while a pad is connected; device
      // indices can shift as pads come and go.
      const bool known = std::any_of(open.begin(), open.end(), [id](const auto& p) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.get())) == id;
      });
      // Opening a pad twice counts it twice; the extra reference goes at once.
      if (known) SDL_GameControllerClose(pad);
      else open.emplace_back(pad);
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // Erasing the entry closes the pad through its deleter.
    std::erase_if(open, [&event](const auto& p) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.get())) == event.cdevice.which;
    });
    // Input has one stick for all pads, so it is centred whichever pad left. These events are
    // queued and take effect at the next beginFrame().
    input.inject(stickAxis(0, 0.0f));
    input.inject(stickAxis(1, 0.0f));
    // Its buttons held at that moment come up with it, or a d-pad pull would go on forever.
    for (int button = 0; button < kPadButtonCount; ++button)
      input.inject(coded(InputEvent::Kind::PadRelease, static_cast<float>(button)));
  }
}

}  // namespace pelloran
