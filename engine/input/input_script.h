#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace pelloran {

/// Recorded input, replayed frame by frame.
///
/// A text file, one event a line: `<frame> <event> [args]`, `#` starts a comment.
///   press X Y / move X Y / release X Y      the primary pointer (screen pixels, origin bottom-left)
///   touch-begin F X Y / touch-move F X Y / touch-end F X Y   finger F
///   back                                    the back key
///   wheel STEPS                             the mouse wheel
///   key CODE / key-up CODE                  an engine key down / up (EngineKey value: 1 back, 2 debug
///                                           view, 3 fullscreen, 4 confirm, 5–8 left, right, up, down,
///                                           9 zoom in, 10 zoom out, 11 pause, 12 mute, 13 skip,
///                                           14 replay the last shot; 15–26 the workshop's keys)
///   pad BUTTON / pad-up BUTTON              a gamepad button down / up (PadButton value: 0 A, 1 B,
///                                           2 start, 3–4 left and right shoulder, 5–8 d-pad up,
///                                           down, left, right, 9 Y)
///   stick AXIS VALUE                        the left stick, axis 0 across or 1 up, −1 … 1
/// Frames count from 0, the first frame of the run.
class InputScript {
 public:
  struct Entry {
    long frame = 0;
    InputEvent event;
  };

  /// Parses a script; on error returns nullptr and sets `error` to "line N: …".
  static std::unique_ptr<InputScript> parse(std::string_view text, std::string& error);
  /// Reads and parses a file; the error names the file.
  static std::unique_ptr<InputScript> load(const std::string& path, std::string& error);
  /// A script of events already in frame order (a session's own input, played again).
  static std::unique_ptr<InputScript> fromEntries(std::vector<Entry> entries);

  /// Queues this frame's events into `input`.
  void injectFrame(long frame, Input& input);
  bool finished() const { return next >= entries.size(); }
  const std::vector<Entry>& events() const { return entries; }

  /// One line of the file format for an event (for recording).
  static std::string format(long frame, const InputEvent& event);

 private:
  std::vector<Entry> entries;
  std::size_t next = 0;
};

}  // namespace pelloran
