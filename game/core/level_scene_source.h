#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace pelloran {

/// Builds the scene document of "LEVEL<n>" from the level file content/levels/<n>.json and the
/// templates every level shares (content/levels/README.md describes the format). Other names
/// are left to the next source.
SceneSource levelSceneSource(std::string contentDir);

/// The scene document for one level file's text; `file` names it in messages.
SceneDocument buildLevelScene(std::string_view levelText, std::string_view file);

}  // namespace pelloran
