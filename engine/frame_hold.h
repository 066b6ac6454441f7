#pragma once

namespace pelloran {

class Renderer;

/// Something that takes the engine's frames for a while, such as an instant replay shown in the
/// window. While it holds them, the scene, its clocks, routines, tweens and the input recording
/// stand still; the window's events are still read, and what the player does goes to the hold.
class FrameHold {
 public:
  virtual ~FrameHold() = default;
  /// One held frame of `realSeconds`, after the window's events were read; false ends the hold
  /// (the engine then destroys it and the scene goes on from where it stood).
  virtual bool heldFrame(float realSeconds) = 0;
  /// The renderer whose picture is on screen while held (screenshots are taken from it).
  virtual Renderer& picture() = 0;
};

}  // namespace pelloran
