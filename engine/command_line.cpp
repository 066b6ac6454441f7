/*
 * Turns the program's arguments into a CommandLine. One option table, built by gameOptions(),
 * serves both the parsing and the usage text, so a flag added there shows up in each. Parsing
 * writes straight into the configuration; help and errors return early, and the default paths are
 * filled in only after that, once it is known whether the run is headless.
 */
#include "engine/command_line.h"

#include <climits>
#include <filesystem>

#include "engine/core/option_parser.h"
#include "engine/store/xdg_folders.h"

namespace pelloran {
namespace {

// Every flag of the game, bound to the configuration it fills in.
OptionParser gameOptions(const std::string& program, EngineConfig& c, bool& version) {
  // Only the last part of the program's path is passed on as its name: /usr/games/pelloran gives
  // pelloran.
  OptionParser options(std::filesystem::path(program).filename().string(), "pelloran [options]",
                       "A physics puzzle game: pull the ball back in the slingshot, aim along the flight path\n"
                       "and knock the bottles off their planks and blocks.");
  options.flag("--headless", "no window and no sound; every frame lasts 1/60 s", c.headless);
  options.text("--scene", "NAME", "start in this scene", c.startScene);
  options.number("--frames", "N", "quit after N frames", c.frames, 1, LONG_MAX);
  options.text("--data-dir", "DIR", "keep saved progress in DIR", c.dataDir);
  options.text("--content", "DIR", "read scenes, levels, art and sounds from DIR", c.contentDir);
  options.text("--log", "FILE",
               "also write the debug log to FILE (default in a window:\n$XDG_STATE_HOME/pelloran/pelloran.log)",
               c.logFile);
  options.text("--lang", "CODE", "report this system language (e.g. en, fr, ar, ja, zh, pt-BR)", c.language);
  options.text("--input", "FILE", "replay recorded input from FILE", c.inputFile);
  options.text("--record", "FILE", "record this session's input to FILE", c.recordFile);
  options.text("--screenshot", "FILE", "write a PNG of the last frame to FILE", c.screenshotFile);
  options.text("--export-progress", "FILE", "write the saved progress to FILE as JSON, then quit",
               c.exportProgressFile);
  options.text("--import-progress", "FILE", "add the progress in FILE to the saved progress, then quit",
               c.importProgressFile);
  options.text("--import-level", "FILE", "build on the workshop level shared in FILE (proven afresh), then quit",
               c.importLevelFile);
  options.flag("--fullscreen", "start in full screen (F11 toggles)", c.fullscreen);
  options.flag("--print-first-frame-time", "print the monotonic clock (ns) once the first frame is shown",
               c.printFirstFrameTime);
  options.flag("--debug-physics", "draw colliders, bodies and contacts (F3 toggles)", c.debugPhysics);
  // Bound to a separate bool and not to the configuration, since parseCommandLine() turns it into
  // an outcome.
  options.flag("--version", "show the version and the content folder", version);
  return options;
}

}  // namespace

// Wants the configuration after parsing, so that a --content given beside --version is the folder
// reported.
std::string versionText(const EngineConfig& config) {
  return std::string("Pelloran ") + PELLORAN_VERSION + "\ncontent: " + config.contentDir + "\n";
}

std::string usageText(const std::string& program) {
  // Throwaway targets: the options need something to bind to, but no arguments are parsed here.
  EngineConfig unused;
  bool version = false;
  return gameOptions(program, unused, version).helpText();
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  EngineConfig& c = result.config;
  bool version = false;
  // argv[0] is read only when argc is above 0, since an empty argument list holds no program name.
  // The options write into c and version, so both have to outlive them.
  OptionParser options = gameOptions(argc > 0 ? argv[0] : "pelloran", c, version);
  switch (options.parse(argc, argv)) {
    case OptionParser::Outcome::Help:
      result.outcome = CommandLine::Outcome::Help;
      return result;
    case OptionParser::Outcome::Error:
      result.outcome = CommandLine::Outcome::Error;
      result.error = options.error();
      return result;
    case OptionParser::Outcome::Run:
      break;
  }
  // Tested after the switch, so help or an error takes precedence over --version. There is no
  // early return: the steps below still complete the configuration.
  if (version) result.outcome = CommandLine::Outcome::Version;
  // A player's session keeps its log where the desktop keeps state; headless runs are tools and
  // tests, which ask for a log when they want one.
  if (c.logFile.empty() && !c.headless) c.logFile = defaultLogFile();
  // Headless runs keep whatever the configuration already held for these two paths, so the
  // player's own cache and window file are not filled in for them.
  if (!c.headless) c.cacheDir = gameFolder(XdgBase::Cache);
  if (!c.headless) c.windowMemoryFile = (std::filesystem::path(gameFolder(XdgBase::Config)) / "window.json").string();
  return result;
}

}  // namespace pelloran
