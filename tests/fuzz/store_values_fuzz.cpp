// Values in the store as a damaged or edited file may hold them (any integer or text under the
// keys the game reads), then a level played for a few frames and the stars read back.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "engine/store/key_value_store.h"
#include "game/core/levels.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

using namespace pelloran;

/// Sets key to an integer or a text from the input.
void setValue(FuzzedDataProvider& input, KeyValueStore& store, const std::string& key) {
  if (input.ConsumeBool())
    store.setInt(key, input.ConsumeIntegral<int>());
  else
    store.setString(key, input.ConsumeRandomLengthString(64));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Engine& engine = fuzz::game();
  KeyValueStore& store = engine.store();
  for (const char* key : {kSoundKey, kRatedKey, kScoreKey}) setValue(input, store, key);
  const int level = input.PickValueInArray({1, 2, 3, 12});
  setValue(input, store, levelStarsKey(level));
  if (!engine.loadSceneNow(levelSceneName(level))) return 0;
  for (int frame = 0; frame < 5; ++frame) engine.runFrame();
  // The level and the log's lines go with the input: whatever an input leaves allocated makes
  // libFuzzer scan the whole heap for leaks after it, which held this target to 20 inputs a second.
  engine.loadSceneFromText("Empty", R"({"objects": []})", "scenes/Empty.json");
  engine.log().clear();
  return 0;
}
