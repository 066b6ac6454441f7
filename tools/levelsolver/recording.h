#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace pelloran::levelsolver {

/// The input of one play of a level, in the engine's recording format.
struct Recording {
  /// Comment lines written at the top (without the leading "# ").
  std::vector<std::string> notes;
  /// One formatted event a line, in frame order.
  std::vector<std::string> events;

  /// Adds an event at a frame.
  void add(long frame, const InputEvent& event);
  /// The whole file.
  std::string text() const;
};

}  // namespace pelloran::levelsolver
