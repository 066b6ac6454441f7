#pragma once

#include <string>

#include "engine/engine_config.h"

namespace pelloran {

/// What the command line asked for.
struct CommandLine {
  enum class Outcome { Run, Help, Version, Error };
  Outcome outcome = Outcome::Run;
  EngineConfig config;
  /// Why the arguments were refused (Outcome::Error).
  std::string error;
};

/// Reads the game's flags (see usageText()).
CommandLine parseCommandLine(int argc, const char* const* argv);

/// The game's name and version, and the content folder it reads (for bug reports).
std::string versionText(const EngineConfig& config);

/// The content folder of an installed game (`<prefix>/share/pelloran/content` beside
/// `<prefix>/bin`), when the running executable has one; else the build's source tree.
std::string defaultContentDir();

/// The usage message.
std::string usageText(const std::string& program);

}  // namespace pelloran
