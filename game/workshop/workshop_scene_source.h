#pragma once

#include <string>

#include "engine/engine.h"

namespace pelloran {

/// Builds the workshop's scenes from the open session: "Workshop", where the level is built in its
/// world's look, and "WorkshopPlay", the level as a player meets it. While the level is being
/// played, leaving it for the menus or the next level comes back to the workshop, and playing it
/// again plays the workshop's level. Other names are left to the next source.
SceneSource workshopSceneSource();

}  // namespace pelloran
