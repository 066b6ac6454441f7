// levelsolver: finds throws that clear a level (or, with --lose, that lose it) by playing it
// headless, and writes them as an input recording the game can replay.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/option_parser.h"
#include "engine/core/regular_file.h"
#include "game/core/game_states.h"
#include "game/core/levels.h"
#include "tools/levelsolver/difficulty.h"
#include "tools/levelsolver/difficulty_table.h"
#include "tools/levelsolver/level_solver.h"
#include "tools/levelsolver/player_model.h"
#include "tools/levelsolver/replay.h"

namespace {

using namespace pelloran;
using namespace pelloran::levelsolver;

/// Far more than any level file holds.
constexpr std::size_t kLongestLevelFile = 256 * 1024;

// The parsed command line. The mode flags do not exclude each other: main tests them in a fixed
// order and the first one set decides.
struct Arguments {
  SolverOptions options;
  std::string outFile;
  // Only the path; main reads the file's text into options.levelText, which is what the plays use.
  std::string levelFile;
  bool lose = false;
  bool still = false;
  bool measure = false;
  bool player = false;
  bool figures = false;
  /// --measure without a level: the table of every level.
  bool allLevels = false;
  bool quiet = false;
};

// Binds every option; LEVEL may be left out only with --measure (the table of every level).
OptionParser options(Arguments& args, bool& haveLevel) {
  // The options are bound to fields of `args` and to `haveLevel`, which receive the values when
  // main parses, so both must outlive the parser.
  OptionParser parser(
      "levelsolver",
      "levelsolver LEVEL [options]\n       levelsolver --measure [--out FILE]\n       levelsolver "
      "--figures [--out FILE]",
      "Finds throws that clear a level (or, with --lose, that lose it) by playing it headless,\n"
      "and writes them as an input recording the game can replay. --measure without a level\n"
      "prints the difficulty table of every level, in play order.");
  // The range only bounds the number; whether such a level exists is decided in main by isLevel().
  parser.positional("LEVEL", "the level's number", args.options.level, 1, 999, haveLevel);
  parser.text("--out", "FILE", "write the recording here (default: print it)", args.outFile);
  parser.flag("--lose", "throw every ball away so that the level is lost", args.lose);
  parser.flag("--still", "only check that the level stands still for 300 frames untouched",
              args.still);
  parser.flag("--measure",
              "only measure how hard the level is: what first throws over the grid do,\n"
              "and the fewest balls that clear it",
              args.measure);
  parser.flag("--player",
              "only play the level as the player model does, and print the shares of\n"
              "its plays that clear the level and that earn three stars",
              args.player);
  parser.flag("--figures", "only print the figures under the difficulty table again, from its rows",
              args.figures);
  parser.text("--level-file", "FILE", "play the level file FILE as level LEVEL (a level being built)",
              args.levelFile);
  parser.text("--content", "DIR", "read levels and templates from DIR", args.options.contentDir);
  // At least 1: with a beam of 0, solveLevel would keep no prefix and stop after the first ball.
  parser.number("--beam", "N", "prefixes kept per ball (default 3)", args.options.beamWidth, 1,
                1000);
  parser.number("--step", "DEG", "coarse angle step (default 5)", args.options.angleStep, 0.01f,
                90.0f);
  parser.flag("--quiet", "no progress lines", args.quiet);
  return parser;
}

// An empty file name means standard output, which is reported as success. A file that cannot be
// opened leaves the stream failed, so the result is false.
bool write(const std::string& file, const std::string& text) {
  if (file.empty()) {
    std::fputs(text.c_str(), stdout);
    return true;
  }
  // Binary, so that line ends are written as they are on every platform.
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

int reportDifficulty(const SolverOptions& options) {
  const Difficulty difficulty = measureDifficulty(options);
  const std::string scene = levelSceneName(options.level);
  // No balls is taken as the sign that the level did not load.
  if (difficulty.balls == 0) {
    std::fprintf(stderr, "%s: the level does not load\n", scene.c_str());
    return 1;
  }
  std::printf("%s: %s\n", scene.c_str(), describe(difficulty).c_str());
  const std::vector<int> order = levelsInPlayOrder();
  // An index from zero, while the table's rows count from one: the third level in play order has
  // place 2 and gets row 3.
  const auto place = std::find(order.begin(), order.end(), options.level) - order.begin();
  std::fputs(difficultyRow(static_cast<int>(place) + 1, options.level, difficulty).c_str(), stdout);
  return 0;
}

// Finished rows go to stderr as they come, so that they do not mix with the table when it is
// printed to standard output.
int reportDifficultyTable(const Arguments& args) {
  const auto progress = [&](const std::string& row) {
    if (!args.quiet) std::fputs(row.c_str(), stderr);
  };
  if (!write(args.outFile, difficultyTable(args.options, progress))) {
    std::fprintf(stderr, "cannot write %s\n", args.outFile.c_str());
    return 1;
  }
  return 0;
}

int reportPlayer(const SolverOptions& options) {
  const PlayerModel model;
  const PlayerOutcome outcome = measureAsPlayer(options, model);
  // The shares are fractions: 0.25 is printed as 25.0%.
  std::printf("%s: %d plays as a player, %.1f%% clear, %.1f%% three stars\n",
              levelSceneName(options.level).c_str(), outcome.plays,
              static_cast<double>(outcome.clearShare() * 100.0f),
              static_cast<double>(outcome.threeStarShare() * 100.0f));
  return 0;
}

// Here --out names the file to read as well as the one to write; without it, the table in the
// content folder is refreshed in place.
int refreshFigures(const Arguments& args) {
  const std::string file =
      args.outFile.empty() ? args.options.contentDir + "/levels/difficulty.md" : args.outFile;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string table = difficultyTableHead();
  // Only the rows survive from the old text; the head and the figures are made anew around them.
  for (const std::string& row : tableRows(text.str())) table += row;
  // The text is already in memory when write() truncates the same file, and `!in` is tested first,
  // so a file that could not be opened for reading is never overwritten.
  if (!in || !write(file, table + tableFigures(curveOfTable(table, args.options.contentDir),
                                               args.options.contentDir))) {
    std::fprintf(stderr, "cannot read and write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

int reportStillness(const SolverOptions& options) {
  const Stillness still = checkStillness(options, 300);
  const std::string scene = levelSceneName(options.level);
  if (!still.loaded) {
    std::fprintf(stderr, "%s: the level does not load\n", scene.c_str());
    return 1;
  }
  const bool ok = still.standsStill();
  std::printf("%s: %s; %d bottles down; most moved: %s by %.3f units, %.2f degrees, from %.3f %.3f\n",
              scene.c_str(), ok ? "stands still" : "MOVES", still.bottlesDown,
              still.mostMoved.c_str(), static_cast<double>(still.largestMove),
              static_cast<double>(still.largestTurn), static_cast<double>(still.mostMovedFrom.x),
              static_cast<double>(still.mostMovedFrom.y));
  // The exit code carries the verdict for scripts: 0 when the level stands still, 1 when it moves,
  // the same as when it does not load.
  return ok ? 0 : 1;
}

}  // namespace

// Parses and checks the arguments, then runs either one of the reports or the search, whose
// recording is written only after a replay has confirmed it. Returns 2 for a missing or unknown
// level or an unreadable level file, and 1 when a level, a search or an output fails.
int main(int argc, char** argv) {
  Arguments args;
  bool haveLevel = false;
  OptionParser parser = options(args, haveLevel);
  if (const std::optional<int> exit = parser.parseOrExit(argc, argv)) return *exit;
  // With a LEVEL, --measure stays a report on that one level.
  args.allLevels = !haveLevel && args.measure;
  // A lone --measure or --figures passes, while --still without a level ends in "missing LEVEL".
  // The number must belong to an existing level even with --level-file, whose text is played under
  // that number.
  if (!args.allLevels && !args.figures && !(haveLevel && isLevel(args.options.level))) {
    std::fprintf(stderr, "levelsolver: %s\nTry 'levelsolver --help' for more information.\n",
                 haveLevel ? "no such level" : "missing LEVEL");
    return 2;
  }
  if (!args.levelFile.empty()) {
    // Returns the reason for a failure, or an empty string when the text was read.
    const std::string why = readRegularFile(args.levelFile, kLongestLevelFile, args.options.levelText);
    if (!why.empty()) {
      std::fprintf(stderr, "levelsolver: %s: %s\n", args.levelFile.c_str(), why.c_str());
      return 2;
    }
  }
  // With --quiet the callback stays empty, and the search then skips its progress lines.
  if (!args.quiet)
    args.options.progress = [](const std::string& line) {
      std::fprintf(stderr, "%s\n", line.c_str());
    };
  const int level = args.options.level;
  // The order settles combined flags: --still wins over all the others, and --figures over
  // --measure. The table of every level must come before the single-level report, because
  // --measure is set for both.
  if (args.still) return reportStillness(args.options);
  if (args.figures) return refreshFigures(args);
  if (args.allLevels) return reportDifficultyTable(args);
  if (args.measure) return reportDifficulty(args.options);
  if (args.player) return reportPlayer(args.options);
  Solution solution = args.lose ? loseLevel(args.options) : solveLevel(args.options);
  const std::string scene = levelSceneName(level);
  if (solution.balls == 0) {
    std::fprintf(stderr, "%s: the level does not load\n", scene.c_str());
    return 1;
  }
  // loseLevel fills in ballsUsed only once every ball has been thrown away as wanted, so 0 means
  // it gave up. It never sets `cleared`, which is why that is asked of solveLevel's answer alone.
  if (solution.ballsUsed == 0 || (!args.lose && !solution.cleared)) {
    std::fprintf(stderr, "%s: nothing found after %d plays\n", scene.c_str(), solution.trials);
    return 1;
  }

  // The search stops a play as soon as the outcome is clear; the real result comes from playing
  // the finished recording the way the game does.
  const ReplayOutcome check =
      replayRecording(level, solution.recording.text(), args.options.contentDir, 60L * 90, args.options.levelText);
  // A losing recording must end in the lost state without a single bottle down; a clearing one
  // must earn at least one star.
  const bool confirmed =
      args.lose ? check.state == GameState::Lost && check.bottlesDown == 0 : check.stars > 0;
  if (!confirmed) {
    std::fprintf(stderr,
                 "%s: the recording did not replay as found (state %d, %d down, %d stars)\n",
                 scene.c_str(), static_cast<int>(check.state), check.bottlesDown, check.stars);
    return 1;
  }
  // The stars come from the replay and not from the search's own estimate in solution.stars.
  const std::string result = args.lose ? "lost with every ball thrown, no bottle down"
                                       : "cleared with " + std::to_string(solution.ballsUsed) +
                                             " of " + std::to_string(solution.balls) + " balls, " +
                                             std::to_string(check.stars) + " stars";
  const std::string stored =
      check.stars > 0 ? "\"" + levelStarsKey(level) + "\" = " + std::to_string(check.stars)
                      : "no stars";
  // Filled in only now because the notes quote the replay's stars and frame count; the text
  // replayed above was made without them.
  solution.recording.notes = {
      scene + ": " + result + ".",
      "Replayed from a fresh store" +
          std::string(level == 1 ? ", as a replay of the level (its tutorial skipped)" : "") +
          ", it stores " + stored + ".",
      "Made by tools/levelsolver; the result is known after " + std::to_string(check.frames) +
          " frames."};
  if (!write(args.outFile, solution.recording.text())) {
    std::fprintf(stderr, "cannot write %s\n", args.outFile.c_str());
    return 1;
  }
  // The count covers the plays that tried throws, not the one that counted the balls or the
  // confirming replay.
  std::printf("%s: %s (%d plays searched)\n", scene.c_str(), result.c_str(), solution.trials);
  return 0;
}
