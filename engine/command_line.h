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

/// The usage message, every flag with what it does (the man page is made from it).
std::string usageText(const std::string& program);

}  // namespace pelloran
