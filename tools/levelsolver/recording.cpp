/*
 * Builds the text of a recording: add() formats each event as it arrives, and text() puts the
 * notes first and ends each event's line where needed.
 */
#include "tools/levelsolver/recording.h"

#include "engine/input/input_script.h"

namespace pelloran::levelsolver {

void Recording::add(long frame, const InputEvent& event) { events.push_back(InputScript::format(frame, event)); }

std::string Recording::text() const {
  std::string out;
  for (const std::string& note : notes) out += "# " + note + "\n";
  for (const std::string& event : events) {
    out += event;
    if (out.empty() || out.back() != '\n') out += '\n';
  }
  return out;
}

}  // namespace pelloran::levelsolver
