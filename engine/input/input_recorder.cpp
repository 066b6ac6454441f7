/*
 * Turns applied input events into script lines, under a header that the script parser skips as a
 * comment.
 */
#include "engine/input/input_recorder.h"

#include "engine/input/input_script.h"

namespace pelloran {

InputRecorder::InputRecorder(const std::string& path) : out(path, std::ios::binary | std::ios::trunc) {
  if (out) out << "# recorded input: <frame> <event> [args]\n";
}

void InputRecorder::record(long frame, const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events)
    if (const std::string line = InputScript::format(frame, e); !line.empty()) out << line << '\n';
  // Flushing after each frame that had events keeps the file current if the program stops
  // abruptly.
  if (!events.empty()) out.flush();
}

}  // namespace pelloran
