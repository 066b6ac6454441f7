/*
 * Checks which folders the game picks from the XDG variables and HOME, first by asking
 * gameFolder() directly and then through the log and cache paths that parseCommandLine() puts in
 * its config. ScopedEnv sets the environment before each lookup, so the results do not depend on
 * the machine. The paths are only compared as text.
 */
#include "engine/store/xdg_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/command_line.h"
#include "tests/support/scoped_env.h"

namespace pelloran {
namespace {

using pelloran::testing::ScopedEnv;

TEST(XdgFolders, ConfigAndStateFollowTheirVariableThenHome) {
  struct Case {
    XdgBase base;
    const char* variable;
    std::optional<std::string> value;
    std::optional<std::string> home;
    std::string expected;
  };
  // Each base has its own fallback under HOME, such as .config or .local/state. The relative "cfg"
  // and the empty value count as unset, and without HOME too the bare game name remains.
  const std::vector<Case> cases = {
      {XdgBase::Config, "XDG_CONFIG_HOME", "/cfg", "/home/u", "/cfg/pelloran"},
      {XdgBase::Config, "XDG_CONFIG_HOME", std::nullopt, "/home/u", "/home/u/.config/pelloran"},
      {XdgBase::Config, "XDG_CONFIG_HOME", "cfg", "/home/u", "/home/u/.config/pelloran"},
      {XdgBase::State, "XDG_STATE_HOME", "/st", "/home/u", "/st/pelloran"},
      {XdgBase::State, "XDG_STATE_HOME", "", "/home/u", "/home/u/.local/state/pelloran"},
      {XdgBase::State, "XDG_STATE_HOME", std::nullopt, std::nullopt, "pelloran"},
      {XdgBase::Data, "XDG_DATA_HOME", std::nullopt, "/home/u", "/home/u/.local/share/pelloran"},
      {XdgBase::Cache, "XDG_CACHE_HOME", "/ca", "/home/u", "/ca/pelloran"},
      {XdgBase::Cache, "XDG_CACHE_HOME", std::nullopt, "/home/u", "/home/u/.cache/pelloran"},
  };
  for (const Case& c : cases) {
    ScopedEnv variable(c.variable, c.value);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(gameFolder(c.base), c.expected) << c.variable << "=" << c.value.value_or("(unset)");
  }
}

TEST(XdgFolders, AWindowedSessionLogsInTheStateFolderAndHeadlessRunsDoNot) {
  ScopedEnv state("XDG_STATE_HOME", "/st");
  const char* windowed[] = {"pelloran"};
  // The count includes the program name, so 1 means no options at all.
  EXPECT_EQ(parseCommandLine(1, windowed).config.logFile, "/st/pelloran/pelloran.log");
  const char* headless[] = {"pelloran", "--headless"};
  // An empty path means that no log file was chosen, even though XDG_STATE_HOME is set.
  EXPECT_EQ(parseCommandLine(2, headless).config.logFile, "");
  const char* chosen[] = {"pelloran", "--log", "mine.log"};
  // A path given with --log is taken as it stands and is not moved into the state folder.
  EXPECT_EQ(parseCommandLine(3, chosen).config.logFile, "mine.log");
}

TEST(XdgFolders, AWindowedSessionCachesRastersInTheCacheFolderAndHeadlessRunsDoNot) {
  ScopedEnv cache("XDG_CACHE_HOME", "/ca");
  const char* windowed[] = {"pelloran"};
  EXPECT_EQ(parseCommandLine(1, windowed).config.cacheDir, "/ca/pelloran");
  const char* headless[] = {"pelloran", "--headless"};
  // XDG_CACHE_HOME is still set here, so the empty result comes from --headless alone.
  EXPECT_EQ(parseCommandLine(2, headless).config.cacheDir, "");
}

}  // namespace
}  // namespace pelloran
