#pragma once

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "engine/store/key_value_store.h"
#include "game/core/game_statics.h"

namespace pelloran {

/// Everything a level's run depends on from its load on: with it, a second engine plays the run
/// again frame for frame (the engine is deterministic for the same input and frame times).
struct LevelRecording {
  /// One frame as the engine ran it.
  struct Frame {
    float realSeconds = 0.0f;
    /// The window was minimised or out of focus (the game clock stood still).
    bool paused = false;
  };

  std::string scene;
  /// As the scene was being built.
  GameStatics statics;
  Time clock;
  /// As the scene's first frame found it.
  std::vector<KeyValueStore::Entry> store;
  /// The engine's count of the scene's first frame; frames[i] is frame firstFrame + i.
  long firstFrame = -1;
  std::vector<Frame> frames;
  /// The input applied, by engine frame count.
  std::vector<InputScript::Entry> events;
};

}  // namespace pelloran
