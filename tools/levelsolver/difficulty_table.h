#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/levelsolver/difficulty.h"
#include "tools/levelsolver/difficulty_curve.h"

namespace pelloran::levelsolver {

/// Every level of the game in play order: forest 1–12 and 113–150, desert 13–24 and 213–224,
/// snow 25–36.
std::vector<int> levelsInPlayOrder();

/// One row of the difficulty table for the level at `position` (1-based) in play order.
std::string difficultyRow(int position, int level, const Difficulty& difficulty);

/// The table's title, explanation and column heads, before the first row.
std::string difficultyTableHead();

/// Measures every level in play order and returns the whole table with the curve's and the
/// likeness's figures under it; `progress` gets each row.
std::string difficultyTable(const SolverOptions& options, const std::function<void(const std::string&)>& progress);

/// The rows of a table as difficultyTable writes it ("| 1 | 1 | N | …"), in order; the first run of
/// them, not the figures' tables under it.
std::vector<std::string> tableRows(const std::string& table);

/// The curve's points read back from a table's rows (the player model's clear share), with each
/// level's note from its file under `contentDir`.
std::vector<CurvePoint> curveOfTable(const std::string& table, const std::string& contentDir);

/// What goes under the rows: the curve of `points` and the likeness of every level's layout.
std::string tableFigures(const std::vector<CurvePoint>& points, const std::string& contentDir);

}  // namespace pelloran::levelsolver
