#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace pelloran {

/// Writes a session's input as an InputScript file (`--record FILE`), as events are applied.
class InputRecorder {
 public:
  /// Opens (truncates) the file; check isOpen().
  explicit InputRecorder(const std::string& path);
  bool isOpen() const { return out.is_open(); }
  /// Appends the events applied at the start of `frame`.
  void record(long frame, const std::vector<InputEvent>& events);

 private:
  std::ofstream out;
};

}  // namespace pelloran
