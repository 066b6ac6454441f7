#pragma once

#include <string>

#include "engine/engine_config.h"

namespace pelloran {

/// What the command line asked for.
struct CommandLine {
  enum class Outcome { Run, Help, Error };
  Outcome outcome = Outcome::Run;
  EngineConfig config;
  /// Why the arguments were refused (Outcome::Error).
  std::string error;
};

/// Reads the game's flags (see usageText()).
CommandLine parseCommandLine(int argc, const char* const* argv);

/// The usage message.
std::string usageText(const std::string& program);

}  // namespace pelloran
