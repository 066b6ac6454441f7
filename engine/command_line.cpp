/*
 * Turns the program's arguments into an EngineConfig and an outcome, and builds the help and
 * version texts. Parsing starts from the default content folder, reads the arguments once from
 * left to right, and stops early at a help flag or the first error. Paths that depend on whether
 * the run is headless are settled after the loop, when the flags have all been seen. Texts and
 * errors are returned, not printed, so the caller decides what to do with them.
 */
#include "engine/command_line.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/store/xdg_folders.h"

namespace pelloran {
namespace {

// The end check refuses trailing characters, as in "12x", and an overflowing number fails through
// ec. "0" and "-3" parse but are refused by the last test. The number is parsed straight into out,
// so out may have changed even when the result is false.
bool parseCount(std::string_view text, long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

}  // namespace

std::string versionText(const EngineConfig& config) {
  return std::string("Pelloran ") + PELLORAN_VERSION + "\ncontent: " + config.contentDir + "\n";
}

std::string defaultContentDir() {
  namespace fs = std::filesystem;
  // The overloads taking an error_code report failure without throwing, so a system lacking this
  // link simply falls through to the built-in folder.
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // The first parent_path() drops the file name and the second drops "bin": /usr/bin/game leads
    // to /usr/share/pelloran/content.
    const fs::path installed = executable.parent_path().parent_path() / "share" / "pelloran" / "content";
    if (fs::is_directory(installed, error)) return installed.string();
  }
  return PELLORAN_CONTENT_DIR;
}

std::string usageText(const std::string& program) {
  return "usage: " + program + " [options]\n"
         "  --headless           no window and no sound; every frame lasts 1/60 s\n"
         "  --scene NAME         start in this scene\n"
         "  --frames N           quit after N frames\n"
         "  --data-dir DIR       keep saved progress in DIR\n"
         "  --content DIR        read scenes, levels, art and sounds from DIR\n"
         "  --log FILE           also write the debug log to FILE (default in a window:\n"
         "                       $XDG_STATE_HOME/pelloran/pelloran.log)\n"
         "  --lang CODE          report this system language (e.g. en, fr, ar, ja, zh, pt-BR)\n"
         "  --input FILE         replay recorded input from FILE\n"
         "  --record FILE        record this session's input to FILE\n"
         "  --screenshot FILE    write a PNG of the last frame to FILE\n"
         "  --export-progress FILE  write the saved progress to FILE as JSON, then quit\n"
         "  --import-progress FILE  add the progress in FILE to the saved progress, then quit\n"
         "  --fullscreen         start in full screen (F11 toggles)\n"
         "  --print-first-frame-time  print the monotonic clock (ns) once the first frame is shown\n"
         "  --debug-physics      draw colliders, bodies and contacts (F3 toggles)\n"
         "  --version            show the version and the content folder\n"
         "  --help               show this message\n";
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  EngineConfig& c = result.config;
  // Set before the flags are read, so that --content replaces it.
  c.contentDir = defaultContentDir();
  auto fail = [&](std::string message) {
    result.outcome = CommandLine::Outcome::Error;
    result.error = std::move(message);
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Takes the next argument whatever it begins with, and moves i past it so that the loop does
    // not read it again as a flag. False when no argument is left or the value is empty.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return !out.empty();
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      // Later arguments are not read, so a mistake after the help flag does not hide the help. The
      // log, cache and window paths below are not worked out either.
      result.outcome = CommandLine::Outcome::Help;
      return result;
    } else if (flag == "--version") {
      // Parsing goes on here, unlike for help: a later --content still reaches versionText(), and
      // a later bad flag still turns the outcome into Error.
      result.outcome = CommandLine::Outcome::Version;
    } else if (flag == "--headless") {
      c.headless = true;
    } else if (flag == "--fullscreen") {
      c.fullscreen = true;
    } else if (flag == "--print-first-frame-time") {
      c.printFirstFrameTime = true;
    } else if (flag == "--debug-physics") {
      c.debugPhysics = true;
    } else if (flag == "--frames") {
      if (!value(text) || !parseCount(text, c.frames)) return fail("--frames needs a positive whole number");
    } else if (flag == "--scene") {
      if (!value(c.startScene)) return fail("--scene needs a scene name");
    } else if (flag == "--data-dir") {
      if (!value(c.dataDir)) return fail("--data-dir needs a folder");
    } else if (flag == "--content") {
      if (!value(c.contentDir)) return fail("--content needs a folder");
    } else if (flag == "--log") {
      if (!value(c.logFile)) return fail("--log needs a file");
    } else if (flag == "--lang") {
      if (!value(c.language)) return fail("--lang needs a language code");
    } else if (flag == "--input") {
      if (!value(c.inputFile)) return fail("--input needs a file");
    } else if (flag == "--record") {
      if (!value(c.recordFile)) return fail("--record needs a file");
    } else if (flag == "--export-progress") {
      if (!value(c.exportProgressFile)) return fail("--export-progress needs a file");
    } else if (flag == "--import-progress") {
      if (!value(c.importProgressFile)) return fail("--import-progress needs a file");
    } else if (flag == "--screenshot") {
      if (!value(c.screenshotFile)) return fail("--screenshot needs a file");
    } else {
      return fail("unknown option '" + std::string(flag) + "'");
    }
  }
  // A player's session keeps its log where the desktop keeps state; headless runs are tools and
  // tests, which ask for a log when they want one.
  if (c.logFile.empty() && !c.headless) c.logFile = defaultLogFile();
  // The headless tests must stay after the loop, since --headless may be the last argument. Such a
  // run keeps the defaults of these two paths and so does not point at the player's own cache or
  // window file.
  if (!c.headless) c.cacheDir = gameFolder(XdgBase::Cache);
  if (!c.headless) c.windowMemoryFile = (std::filesystem::path(gameFolder(XdgBase::Config)) / "window.json").string();
  return result;
}

}  // namespace pelloran
