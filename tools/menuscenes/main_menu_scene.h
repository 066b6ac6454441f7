#pragma once

#include <string>

namespace pelloran {

/// The main menu scene ("MainMenu") as scene-file text: the menu's controls, the world
/// selection with its three world cards, the locked-world pop-ups, the rate prompt and the quit
/// confirmation, and the controller that links them.
std::string mainMenuSceneText();

}  // namespace pelloran
