#pragma once

#include <string_view>

namespace pelloran {

class Engine;

/// The one place the menus load a scene behind the loading overlay (at the end of the frame; at
/// once without an overlay, as in a game started with --scene).
void loadSceneWithOverlay(Engine& engine, std::string_view sceneName);

/// Plays the shared click sound (only while the stored "SOUND" is 1 and an audio manager exists).
void playClick(Engine& engine);

}  // namespace pelloran
