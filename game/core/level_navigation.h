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

/// Where the next-level button leads from `level`: the successor level's scene, or, where the
/// successor is no level (after the last level of the play order), the level selection.
std::string sceneAfter(int level);

/// Moves on from `level` as the next-level button does, behind the loading overlay. After the
/// last level of the play order the level selection opens on that level's world, where every
/// level shows the stars the player earned.
void goOnFrom(Engine& engine, int level);

}  // namespace pelloran
