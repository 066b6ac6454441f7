/*
 * Turns a kind of game file into a folder path, trying an environment variable first, then the
 * home folder, then a relative name.
 */
#include "engine/store/xdg_folders.h"

#include <cstdlib>
#include <filesystem>

namespace pelloran {
namespace fs = std::filesystem;

namespace {

struct BaseRule {
  const char* variable;
  const char* underHome;
};

BaseRule ruleFor(XdgBase base) {
  switch (base) {
    case XdgBase::Config:
      return {"XDG_CONFIG_HOME", ".config"};
    case XdgBase::State:
      return {"XDG_STATE_HOME", ".local/state"};
    case XdgBase::Data:
      break;
  }
  // Data shares this return with values outside the enum, so every path returns a rule.
  return {"XDG_DATA_HOME", ".local/share"};
}

}  // namespace

std::string gameFolder(XdgBase base) {
  const BaseRule rule = ruleFor(base);
  // Relative values are invalid in the XDG layout and must be ignored.
  const char* xdg = std::getenv(rule.variable);
  // An empty value fails here too, its first character being the terminator.
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "pelloran").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / rule.underHome / "pelloran").string();
  return "pelloran";
}

// Only builds the path; no folder is created here.
std::string defaultLogFile() { return (fs::path(gameFolder(XdgBase::State)) / "pelloran.log").string(); }

}  // namespace pelloran
