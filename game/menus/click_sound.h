#pragma once

namespace pelloran {

class Engine;

/// Plays the shared click sound (only while the stored "SOUND" is 1 and an audio manager exists).
void playClick(Engine& engine);

}  // namespace pelloran
