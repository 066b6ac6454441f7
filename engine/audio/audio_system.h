#pragma once

namespace pelloran {

class Engine;

/// The sound output: a real device with a window, silent (but keeping time) when headless.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

 private:
  Engine& engine;
};

}  // namespace pelloran
