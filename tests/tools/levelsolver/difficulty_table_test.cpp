// The committed difficulty table must be what the solver measures today, row for row, in play
// order: a level or physics change that makes a level easier or harder shows in review.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/levelsolver/difficulty_table.h"

namespace pelloran::levelsolver {
namespace {

std::string committedTable() {
  // Binary mode keeps the line endings as committed, since rows are compared byte for byte. A file
  // that cannot be opened gives an empty text.
  std::ifstream in(std::string(PELLORAN_CONTENT_DIR) + "/levels/difficulty.md", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The table's rows ("| 1 | 1 | N | …"), in file order.
std::vector<std::string> committedRows() { return tableRows(committedTable().substr(difficultyTableHead().size())); }

TEST(DifficultyTable, HasItsHeadAndOneRowPerLevelInPlayOrder) {
  const std::string table = committedTable();
  // Searching backwards from position 0 can match only there, so this means "starts with".
  ASSERT_EQ(table.rfind(difficultyTableHead(), 0), 0u) << "content/levels/difficulty.md lost its head";
  const std::vector<int> order = levelsInPlayOrder();
  // Must agree with the range at the end of the file, which gives one test per position.
  ASSERT_EQ(order.size(), 86u);
  const std::vector<std::string> rows = committedRows();
  ASSERT_EQ(rows.size(), order.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Positions count from 1, so the first row starts "| 1 | " and then its level number. The
    // closing bar keeps level 1 from matching level 10.
    const std::string start = "| " + std::to_string(i + 1) + " | " + std::to_string(order[i]) + " | ";
    EXPECT_EQ(rows[i].rfind(start, 0), 0u) << rows[i];
  }
}

class DifficultyRow : public ::testing::TestWithParam<int> {};

TEST_P(DifficultyRow, IsWhatTheSolverMeasuresToday) {
#ifdef PELLORAN_SANITIZED_BUILD
  GTEST_SKIP() << "measured in the normal build: 51 throws and a search per level are too slow here";
#endif
  const std::vector<int> order = levelsInPlayOrder();
  const int position = GetParam();
  // The parameter is a place in play order, not a level number: position 1 reads order[0].
  const int level = order[static_cast<std::size_t>(position - 1)];
  SolverOptions options;
  options.level = level;
  const std::vector<std::string> rows = committedRows();
  ASSERT_GE(rows.size(), static_cast<std::size_t>(position));
  EXPECT_EQ(rows[static_cast<std::size_t>(position - 1)], difficultyRow(position, level, measureDifficulty(options)))
      << "remake the table: build/tools/levelsolver/levelsolver --measure --out content/levels/difficulty.md";
}

TEST(DifficultyTable, ItsFiguresAreWhatItsRowsGive) {
  const std::string table = committedTable();
  std::string rows;
  for (const std::string& row : committedRows()) rows += row;
  const std::string figures = tableFigures(curveOfTable(table, PELLORAN_CONTENT_DIR), PELLORAN_CONTENT_DIR);
  EXPECT_EQ(table, difficultyTableHead() + rows + figures)
      << "print the figures again: build/tools/levelsolver/levelsolver --figures";
}

// The forest teaches, each world rises with breathers to a hard end and is harder than the one
// before, the whole order rises, and no level is a wall unless its note calls it a challenge.
TEST(DifficultyCurve, TheLevelsMeetEveryFigureOfTheCurve) {
  const Curve curve = measureCurve(curveOfTable(committedTable(), PELLORAN_CONTENT_DIR));
  ASSERT_EQ(curve.worlds.size(), 3u);
  EXPECT_TRUE(curve.misses().empty()) << describe(curve);
}

// The range is half open: 1 to 86.
INSTANTIATE_TEST_SUITE_P(EveryLevel, DifficultyRow, ::testing::Range(1, 87),
                         [](const ::testing::TestParamInfo<int>& param) {
                           // Named by level, not position, so a failure names the level to look
                           // at. Test names must be unique, so no level may appear twice in the
                           // order.
                           return "Level" + std::to_string(levelsInPlayOrder()[static_cast<std::size_t>(param.param - 1)]);
                         });

}  // namespace
}  // namespace pelloran::levelsolver
