// A scene file, built and run for a few frames.

#include "tests/fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pelloran::Engine& engine = pelloran::fuzz::game();
  if (engine.loadSceneFromText("Fuzzed", pelloran::fuzz::text(data, size), "scenes/Fuzzed.json"))
    for (int frame = 0; frame < 5; ++frame) engine.runFrame();
  return 0;
}
