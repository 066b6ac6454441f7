/*
 * Parses the command line, then either answers it on the console, with code 0 for help and version
 * and 2 for an error, or passes the configuration to runGame and returns its result.
 */
#include <cstdio>
#include <string>

#include "engine/command_line.h"
#include "game/game_app.h"

int main(int argc, char** argv) {
  const pelloran::CommandLine line = pelloran::parseCommandLine(argc, argv);
  // argc may be 0, in which case argv[0] is no usable name.
  const std::string program = argc > 0 ? argv[0] : "pelloran";
  switch (line.outcome) {
    case pelloran::CommandLine::Outcome::Help:
      std::fputs(pelloran::usageText(program).c_str(), stdout);
      return 0;
    case pelloran::CommandLine::Outcome::Version:
      std::fputs(pelloran::versionText(line.config).c_str(), stdout);
      return 0;
    case pelloran::CommandLine::Outcome::Error:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program.c_str(), line.error.c_str(),
                   program.c_str());
      return 2;
    case pelloran::CommandLine::Outcome::Run:
      break;
  }
  return pelloran::runGame(line.config);
}
