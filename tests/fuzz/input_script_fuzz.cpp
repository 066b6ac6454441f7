// An input recording: read, written back and read again, which must give the same events, then
// given to the game's input for a frame.

#include <cstdlib>
#include <string>

#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelloran;
  std::string error;
  auto script = InputScript::parse(fuzz::text(data, size), error);
  if (!script) return 0;
  std::string written;
  for (const auto& entry : script->events()) written += InputScript::format(entry.frame, entry.event) + "\n";
  auto again = InputScript::parse(written, error);
  if (!again || again->events().size() != script->events().size()) std::abort();
  for (std::size_t i = 0; i < script->events().size(); ++i) {
    const InputEvent& a = script->events()[i].event;
    const InputEvent& b = again->events()[i].event;
    if (a.kind != b.kind || a.position != b.position || a.finger != b.finger || a.amount != b.amount) std::abort();
  }
  Engine& engine = fuzz::game();
  for (const auto& entry : script->events()) engine.input().inject(entry.event);
  engine.runFrame();
  return 0;
}
