#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace pelloran {

class Engine;

/// Shows or hides a scene object; nothing when it is missing.
void setShown(const Ref<GameObject>& object, bool shown);

/// Takes the banner off the screen, if there is an ad orchestration.
void hideBanner();

/// Whether the play order goes on after `level` (it ends with level 36).
bool hasNextLevel(int level);

/// Where the game goes on to from `level` (the next-level button, the continue video, the
/// skip-level reward): the successor level's scene, or after the last level of the play order
/// the level selection, which opens on the world of the level last played.
std::string goOnFrom(int level);

}  // namespace pelloran
