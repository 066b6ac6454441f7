#include "engine/input/sdl_input.h"

#include <SDL.h>

namespace pelloran {

Vec2 windowToDesign(Vec2 window, const Letterbox& letterbox) {
  const Vec2 design = (window - letterbox.offset) / letterbox.scale;
  return Vec2(design.x, kDesignScreen.y - design.y);
}

namespace {

InputEvent at(InputEvent::Kind kind, Vec2 window, const Letterbox& letterbox, int finger = 0) {
  InputEvent e;
  e.kind = kind;
  e.position = windowToDesign(window, letterbox);
  e.finger = finger;
  return e;
}

InputEvent key(EngineKey k) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.amount = static_cast<float>(k);
  return e;
}

std::optional<InputEvent> fromKey(const SDL_KeyboardEvent& k) {
  if (k.repeat) return std::nullopt;
  switch (k.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: {
      InputEvent e;
      e.kind = InputEvent::Kind::BackKey;
      return e;
    }
    case SDL_SCANCODE_F3:
      return key(EngineKey::DebugPhysics);
    case SDL_SCANCODE_F11:
      return key(EngineKey::Fullscreen);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      return key(EngineKey::Confirm);
    default:
      return std::nullopt;
  }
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
      return at(InputEvent::Kind::PointerMove,
                Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), letterbox);
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent e;
      e.kind = InputEvent::Kind::Wheel;
      const float steps = static_cast<float>(event.wheel.y);
      e.amount = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
      return e;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const InputEvent::Kind kind = event.type == SDL_FINGERDOWN   ? InputEvent::Kind::TouchBegin
                                    : event.type == SDL_FINGERUP   ? InputEvent::Kind::TouchEnd
                                                                   : InputEvent::Kind::TouchMove;
      const Vec2 p(event.tfinger.x * letterbox.windowSize.x, event.tfinger.y * letterbox.windowSize.y);
      return at(kind, p, letterbox, static_cast<int>(event.tfinger.fingerId));
    }
    case SDL_KEYDOWN:
      return fromKey(event.key);
    default:
      return std::nullopt;
  }
}

}  // namespace pelloran
