/*
 * Builds the Markdown difficulty table as one string. The levels are listed world by world, each
 * is measured with its own copy of the solver options, and its row is appended below a fixed head.
 * Head and rows are written separately, so their ten columns must be kept in step by hand.
 */
#include "tools/levelsolver/difficulty_table.h"

#include <cstdio>
#include <optional>

#include "game/core/levels.h"

namespace pelloran::levelsolver {

std::vector<int> levelsInPlayOrder() {
  std::vector<int> order;
  // This order decides each row's position, so changing it renumbers the table.
  for (World world : {World::Forest, World::Desert, World::Snow})
    for (int level : levelsOfWorld(world)) order.push_back(level);
  return order;
}

// Shares are stored as fractions and printed as percentages with one decimal: 3 of 40 throws is
// 0.075 and shows as 7.5%. A level that belongs to no world gets "?".
std::string difficultyRow(int position, int level, const Difficulty& difficulty) {
  const std::optional<World> world = worldOfLevel(level);
  char row[200] = {};
  // The temporary strings behind the c_str() calls live until this full statement ends, so the
  // pointers stay valid during formatting. A row too long for the buffer would be cut, losing its
  // closing newline.
  std::snprintf(row, sizeof row, "| %d | %d | %s | %d | %d of %d | %d | %.1f%% | %.1f%% | %s | %d |\n", position, level,
                world ? std::string(worldCode(*world)).c_str() : "?", difficulty.balls, difficulty.target,
                difficulty.bottles, difficulty.shots, static_cast<double>(difficulty.progressShare() * 100.0f),
                static_cast<double>(difficulty.clearShare() * 100.0f),
                difficulty.fewestBalls > 0 ? std::to_string(difficulty.fewestBalls).c_str() : "none",
                difficulty.stars);
  return row;
}

std::string difficultyTableHead() {
  return "# Difficulty of every level, in play order\n"
         "\n"
         "Made by `build/tools/levelsolver/levelsolver --measure --out content/levels/difficulty.md`;\n"
         "a test measures every level again and fails when a row is out of date.\n"
         "\n"
         "Each level's first ball is thrown once for every pull of the solver's coarse grid. *Felled*\n"
         "is the share of those throws that bring at least one bottle down (how much of the pull space\n"
         "makes progress); *cleared* the share that clears the level with one ball. *Fewest* is the\n"
         "fewest balls the search clears it with, and *stars* what the game stores when that clear is\n"
         "played through (N forest, D desert, S snow).\n"
         "\n"
         "| # | level | world | balls | target | first throws | felled | cleared | fewest | stars |\n"
         "|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string difficultyTable(const SolverOptions& options, const std::function<void(const std::string&)>& progress) {
  std::string table = difficultyTableHead();
  int position = 0;
  for (int level : levelsInPlayOrder()) {
    SolverOptions one = options;
    one.level = level;
    // `position` is raised before use, so the first row is 1; it counts rows and is independent of
    // the level number.
    const std::string row = difficultyRow(++position, level, measureDifficulty(one));
    // The callback is optional and gets each row as soon as its level is measured, before the
    // table is complete.
    if (progress) progress(row);
    table += row;
  }
  return table;
}

}  // namespace pelloran::levelsolver
