// levelsolver: finds throws that clear a level (or, with --lose, that lose it) by playing it
// headless, and writes them as an input recording the game can replay.

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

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

struct Arguments {
  SolverOptions options;
  std::string outFile;
  bool lose = false;
  bool still = false;
  bool measure = false;
  bool player = false;
  bool figures = false;
  /// --measure without a level: the table of every level.
  bool allLevels = false;
  bool quiet = false;
  bool ok = true;
};

void usage(const char* program) {
  std::printf(
      "usage: %s LEVEL [options]\n"
      "       %s --measure [--out FILE]   the difficulty table of every level, in play order\n"
      "       %s --figures [--out FILE]   the figures under the table again, from its rows\n"
      "  --out FILE      write the recording here (default: print it)\n"
      "  --lose          throw every ball away so that the level is lost\n"
      "  --still         only check that the level stands still for 300 frames untouched\n"
      "  --measure       only measure how hard the level is: what first throws over the grid do,\n"
      "                  and the fewest balls that clear it\n"
      "  --player        only play the level as the player model does, and print the shares of\n"
      "                  its plays that clear the level and that earn three stars\n"
      "  --content DIR   read levels and templates from DIR\n"
      "  --beam N        prefixes kept per ball (default 3)\n"
      "  --step DEG      coarse angle step (default 5)\n"
      "  --quiet         no progress lines\n",
      program, program, program);
}

Arguments parse(int argc, char** argv) {
  Arguments args;
  bool haveLevel = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) {
      args.outFile = argv[++i];
    } else if (a == "--content" && hasValue) {
      args.options.contentDir = argv[++i];
    } else if (a == "--beam" && hasValue) {
      args.options.beamWidth = std::atoi(argv[++i]);
    } else if (a == "--step" && hasValue) {
      args.options.angleStep = static_cast<float>(std::atof(argv[++i]));
    } else if (a == "--measure") {
      args.measure = true;
    } else if (a == "--figures") {
      args.figures = true;
    } else if (a == "--player") {
      args.player = true;
    } else if (a == "--still") {
      args.still = true;
    } else if (a == "--lose") {
      args.lose = true;
    } else if (a == "--quiet") {
      args.quiet = true;
    } else if (!haveLevel && !a.empty() && a[0] != '-') {
      args.options.level = std::atoi(argv[i]);
      haveLevel = true;
    } else {
      args.ok = false;
    }
  }
  args.allLevels = !haveLevel && args.measure;
  args.ok = args.ok && (args.allLevels || args.figures || (haveLevel && isLevel(args.options.level))) &&
            args.options.beamWidth > 0 &&
            args.options.angleStep > 0.0f;
  return args;
}

bool write(const std::string& file, const std::string& text) {
  if (file.empty()) {
    std::fputs(text.c_str(), stdout);
    return true;
  }
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

int reportDifficulty(const SolverOptions& options) {
  const Difficulty difficulty = measureDifficulty(options);
  const std::string scene = levelSceneName(options.level);
  if (difficulty.balls == 0) {
    std::fprintf(stderr, "%s: the level does not load\n", scene.c_str());
    return 1;
  }
  std::printf("%s: %s\n", scene.c_str(), describe(difficulty).c_str());
  const std::vector<int> order = levelsInPlayOrder();
  const auto place = std::find(order.begin(), order.end(), options.level) - order.begin();
  std::fputs(difficultyRow(static_cast<int>(place) + 1, options.level, difficulty).c_str(), stdout);
  return 0;
}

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
  std::printf("%s: %d plays as a player, %.1f%% clear, %.1f%% three stars\n", levelSceneName(options.level).c_str(),
              outcome.plays, static_cast<double>(outcome.clearShare() * 100.0f),
              static_cast<double>(outcome.threeStarShare() * 100.0f));
  return 0;
}

int refreshFigures(const Arguments& args) {
  const std::string file =
      args.outFile.empty() ? args.options.contentDir + "/levels/difficulty.md" : args.outFile;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string table = difficultyTableHead();
  for (const std::string& row : tableRows(text.str())) table += row;
  if (!in || !write(file, table + tableFigures(curveOfTable(table, args.options.contentDir), args.options.contentDir))) {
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
  std::printf("%s: %s; %d bottles down; most moved: %s by %.3f units, %.2f degrees\n", scene.c_str(),
              ok ? "stands still" : "MOVES", still.bottlesDown, still.mostMoved.c_str(),
              static_cast<double>(still.largestMove), static_cast<double>(still.largestTurn));
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args = parse(argc, argv);
  if (!args.ok) {
    usage(argc > 0 ? argv[0] : "levelsolver");
    return 2;
  }
  if (!args.quiet) args.options.progress = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  const int level = args.options.level;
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
  if (solution.ballsUsed == 0 || (!args.lose && !solution.cleared)) {
    std::fprintf(stderr, "%s: nothing found after %d plays\n", scene.c_str(), solution.trials);
    return 1;
  }

  // The search stops a play as soon as the outcome is clear; the real result comes from playing
  // the finished recording the way the game does.
  const ReplayOutcome check = replayRecording(level, solution.recording.text(), args.options.contentDir, 60L * 90);
  const bool confirmed = args.lose ? check.state == GameState::Lost && check.bottlesDown == 0 : check.stars > 0;
  if (!confirmed) {
    std::fprintf(stderr, "%s: the recording did not replay as found (state %d, %d down, %d stars)\n",
                 scene.c_str(), static_cast<int>(check.state), check.bottlesDown, check.stars);
    return 1;
  }
  const std::string result = args.lose ? "lost with every ball thrown, no bottle down"
                                       : "cleared with " + std::to_string(solution.ballsUsed) + " of " +
                                             std::to_string(solution.balls) + " balls, " +
                                             std::to_string(check.stars) + " stars";
  const std::string stored = check.stars > 0 ? "\"" + levelStarsKey(level) + "\" = " + std::to_string(check.stars)
                                             : "no stars";
  solution.recording.notes = {scene + ": " + result + ".",
                              "Replayed from a fresh store" +
                                  std::string(level == 1 ? ", as a replay of the level (its tutorial skipped)" : "") +
                                  ", it stores " + stored + ".",
                              "Made by tools/levelsolver; the result is known after " + std::to_string(check.frames) +
                                  " frames."};
  if (!write(args.outFile, solution.recording.text())) {
    std::fprintf(stderr, "cannot write %s\n", args.outFile.c_str());
    return 1;
  }
  std::printf("%s: %s (%d plays searched)\n", scene.c_str(), result.c_str(), solution.trials);
  return 0;
}
