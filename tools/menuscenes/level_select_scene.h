#pragma once

#include <string>

namespace pelloran {

/// The level selection scene ("LEVEL_SELECT_new") as scene-file text: one paged panel per
/// world holding that world's levels in play order, six to a page, each level a button with its
/// number, lock and four star rows, and the controller that links them all.
std::string levelSelectSceneText();

/// Levels on one page of a world panel; the pager's start-up steps assume six.
inline constexpr int kLevelsPerPage = 6;

}  // namespace pelloran
