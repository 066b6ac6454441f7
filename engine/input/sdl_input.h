#pragma once

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/input/input.h"

union SDL_Event;

namespace pelloran {

/// Where the design screen (1280 × 720) sits in the window: window pixel = offset + design
/// pixel × scale, with window y pointing down as SDL gives it.
struct Letterbox {
  Vec2 offset{0.0f};
  float scale = 1.0f;
  /// Window size in pixels (touch positions come as fractions of it).
  Vec2 windowSize{1280.0f, 720.0f};
};

/// The design screen size every input position is given in.
inline constexpr Vec2 kDesignScreen{1280.0f, 720.0f};

/// An SDL event as our input event (design-screen pixels, origin bottom-left), or nothing for
/// events input does not use.
std::optional<InputEvent> translateSdlEvent(const SDL_Event& event, const Letterbox& letterbox);

/// A window point (pixels, y down) on the design screen (origin bottom-left).
Vec2 windowToDesign(Vec2 window, const Letterbox& letterbox);

/// The gamepads plugged in, opened as they arrive and closed as they leave, so that their
/// buttons and sticks reach translateSdlEvent.
class Gamepads {
 public:
  /// Starts SDL's gamepad support; SDL then reports the pads already plugged in as arrivals.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Opens or closes a pad on its arrival or removal; a removed pad's stick is centred and its
  /// buttons let go in `input`, so that a pull it was making does not stay held.
  void handle(const SDL_Event& event, Input& input);
  int count() const;

 private:
  struct Devices;
  std::unique_ptr<Devices> devices;
};

}  // namespace pelloran
