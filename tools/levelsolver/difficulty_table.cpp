/*
 * Builds the Markdown report on the levels' difficulty and reads figures back out of it.
 * difficultyTable measures the levels in play order, adds a row for each, and ends with the curve
 * and likeness sections from tableFigures. The curve's points are parsed from the finished text by
 * tableRows and curveOfTable, not taken from the measurements. The row format, the column heads
 * and the cell numbers therefore have to change together.
 */
#include "tools/levelsolver/difficulty_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "game/core/levels.h"
#include "tools/levelsolver/level_likeness.h"

namespace pelloran::levelsolver {

// This order decides the row numbers, the places used in the rank correlation and which level
// counts as the last of its world.
std::vector<int> levelsInPlayOrder() {
  std::vector<int> order;
  for (World world : {World::Forest, World::Desert, World::Snow})
    for (int level : levelsOfWorld(world)) order.push_back(level);
  return order;
}

std::string difficultyRow(int position, int level, const Difficulty& difficulty) {
  const std::optional<World> world = worldOfLevel(level);
  char row[240] = {};
  // The temporary strings behind the c_str() calls live until this statement ends, which is long
  // enough for snprintf. Storing those pointers in variables beforehand would leave them dangling.
  std::snprintf(row, sizeof row, "| %d | %d | %s | %d | %d of %d | %d | %.1f%% | %.1f%% | %s | %d | %.1f%% | %.1f%% |\n",
                position, level,
                world ? std::string(worldCode(*world)).c_str() : "?", difficulty.balls, difficulty.target,
                difficulty.bottles, difficulty.shots, static_cast<double>(difficulty.progressShare() * 100.0f),
                static_cast<double>(difficulty.clearShare() * 100.0f),
                difficulty.fewestBalls > 0 ? std::to_string(difficulty.fewestBalls).c_str() : "none",
                difficulty.stars, static_cast<double>(difficulty.player.clearShare() * 100.0f),
                static_cast<double>(difficulty.player.threeStarShare() * 100.0f));
  return row;
}

// tableRows takes a line for a row when it opens with a bar and has a digit as its third
// character. The column heads have '#' there and the rule under them '-', so both are passed over;
// new text in the head must not look like a row either.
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
         "*Player clears* and *player 3★* stand for a person: the share of 48 seeded plays of a model\n"
         "player that clear the level with its balls, and that earn three stars. Before each throw the\n"
         "model picks one of the standing bottles at random and finds, on the dotted path the game\n"
         "shows, the pull that goes through it: the full pull three times in five, else a shorter one;\n"
         "the flat arc three times in four, else the high one. It then lets go with a hand's error: the\n"
         "angle off by a normal spread of 2° and the pull by 4 % (a pull past the limit stops at the\n"
         "limit, as it does for a hand). It does not study the structure for its weak point, and it\n"
         "does not replay a level it lost: its shares are what a first try looks like. Calibrated by hand:\n"
         "on ten levels (3, 6, 15, 19, 26, 29, 34, 113, 120, 215, as they stood before this table) a\n"
         "developer's first throws, aimed by eye along the dotted path in screenshots of the held pull,\n"
         "felled a bottle on 5 and cleared 2; the model's first throws on the same ten felled a bottle\n"
         "55 % of the time and cleared 17 %, and rated the five the developer felled as the easier ones\n"
         "(65 % against 45 %). Ten throws are a coarse check: they say the error is of a hand's size,\n"
         "not that it is right to a degree. The model aims as well at bottles out of the first view as at\n"
         "those in it, where a person would first have to find them.\n"
         "\n"
         "| # | level | world | balls | target | first throws | felled | cleared | fewest | stars | player clears | player 3★ |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

namespace {

/// A note that calls its level a challenge may be a wall.
bool namesChallenge(std::string note) {
  // Lower-casing lets "Challenge" match as well. The detour through unsigned char is needed
  // because tolower is undefined for negative values, which the bytes of non-ASCII letters can be.
  std::transform(note.begin(), note.end(), note.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return note.find("challenge") != std::string::npos;
}

// A level whose file cannot be read has an empty note, so it counts as naming no challenge.
CurvePoint curvePoint(int level, float clearShare, const std::string& contentDir) {
  return CurvePoint{level, clearShare, namesChallenge(readLayout(contentDir, level).note)};
}

/// The cells of a row, without the bars.
std::vector<std::string> cells(const std::string& row) {
  // A row starts with a bar, so the first cell is the empty text before it and the position lands
  // in cell 1.
  std::vector<std::string> out;
  std::istringstream parts(row);
  for (std::string cell; std::getline(parts, cell, '|');) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(" \n");
    // The newline after the last bar makes one more cell. There first is 0 and last is npos, so
    // the length npos - 0 + 1 wraps to 0 and the cell comes out empty.
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return out;
}

/// Cells of a row: "", position, level, world, …, player clears (11), player 3★.
constexpr std::size_t kLevelCell = 2;
constexpr std::size_t kPlayerClearsCell = 11;

}  // namespace

std::string difficultyTable(const SolverOptions& options, const std::function<void(const std::string&)>& progress) {
  std::string table = difficultyTableHead();
  int position = 0;
  for (int level : levelsInPlayOrder()) {
    // A copy for each level, since options is const and only the level number differs.
    SolverOptions one = options;
    one.level = level;
    const std::string row = difficultyRow(++position, level, measureDifficulty(one));
    // Called before the next level is measured, so a caller can show rows as they come. An empty
    // function is allowed.
    if (progress) progress(row);
    table += row;
  }
  // From the rows as printed, so that --figures on the file gives the same figures.
  return table + tableFigures(curveOfTable(table, options.contentDir), options.contentDir);
}

std::vector<std::string> tableRows(const std::string& table) {
  std::vector<std::string> rows;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    // The size test protects line[2]. Rows of the likeness table, such as "| 3 and 5 | 0.40 |",
    // pass this test too, which is why the loop has to stop at the first line after the run of
    // rows.
    const bool row = line.size() > 2 && line[0] == '|' && std::isdigit(static_cast<unsigned char>(line[2]));
    // The rows stand together; the figures' tables under them are not rows.
    if (!row && !rows.empty()) break;
    // getline drops the newline; putting it back makes each row equal to what difficultyRow
    // returned.
    if (row) rows.push_back(line + "\n");
  }
  return rows;
}

std::vector<CurvePoint> curveOfTable(const std::string& table, const std::string& contentDir) {
  std::vector<CurvePoint> points;
  for (const std::string& row : tableRows(table)) {
    const std::vector<std::string> c = cells(row);
    // Too few cells to hold the player's clear share, so the row gives no point.
    if (c.size() <= kPlayerClearsCell) continue;
    // strtof stops at the percent sign, so "81.3%" becomes 0.813. Only the printed decimal
    // survives: one clear in 48 plays is printed as 2.1% and read as 0.021, still above
    // kWallShare.
    const float share = std::strtof(c[kPlayerClearsCell].c_str(), nullptr) / 100.0f;
    points.push_back(curvePoint(std::atoi(c[kLevelCell].c_str()), share, contentDir));
  }
  return points;
}

std::string tableFigures(const std::vector<CurvePoint>& points, const std::string& contentDir) {
  std::vector<LevelLayout> layouts;
  // The layouts cover the whole play order, whatever points holds. A level that fails to load
  // stays in the list without parts and scores 0 against each of the others.
  for (int level : levelsInPlayOrder()) layouts.push_back(readLayout(contentDir, level));
  // Appended piece by piece: `"\n" + describe(...)` trips GCC 12's -Wrestrict at -O3 inside
  // std::operator+(const char*, std::string&&), where nothing overlaps (GCC bug 105329).
  std::string figures = "\n";
  figures += describe(measureCurve(points));
  figures += '\n';
  figures += describeLikeness(likenessOfEveryPair(layouts));
  return figures;
}

}  // namespace pelloran::levelsolver
