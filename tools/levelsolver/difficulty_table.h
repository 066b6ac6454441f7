#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/levelsolver/difficulty.h"

namespace pelloran::levelsolver {

/// Every level of the game in play order: forest 1–12 and 113–150, desert 13–24 and 213–224,
/// snow 25–36.
std::vector<int> levelsInPlayOrder();

/// One row of the difficulty table for the level at `position` (1-based) in play order.
std::string difficultyRow(int position, int level, const Difficulty& difficulty);

/// The table's title, explanation and column heads, before the first row.
std::string difficultyTableHead();

/// Measures every level in play order and returns the whole table; `progress` gets each row.
std::string difficultyTable(const SolverOptions& options, const std::function<void(const std::string&)>& progress);

}  // namespace pelloran::levelsolver
