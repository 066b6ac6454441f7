/*
 * Runs Log against real files in temporary folders: what stays in memory compared with what
 * reaches the disk, a path that cannot be opened, and a log grown past its size cap. Where a file
 * is read back, the Log has already been destroyed by leaving its scope, so the check does not
 * depend on when it flushes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

TEST(Log, WritesEveryLineToItsFileAndKeepsTheNewestInMemory) {
  testing::TempDir dir;
  const std::string file = (dir.path() / "game.log").string();
  {
    Log log;
    log.setEchoToStderr(false);
    ASSERT_TRUE(log.openFile(file));
    for (std::size_t i = 0; i < Log::kKeptLines + 10; ++i) log.line("line " + std::to_string(i));
    ASSERT_LE(log.lines().size(), Log::kKeptLines);
    // Numbering starts at 0, so the last of kKeptLines + 10 lines carries kKeptLines + 9.
    EXPECT_EQ(log.lines().back(), "line " + std::to_string(Log::kKeptLines + 9));
    EXPECT_NE(log.lines().front(), "line 0") << "the oldest lines were let go";
    EXPECT_TRUE(log.contains("line 4100"));
  }
  std::ifstream in(file);
  std::string line;
  std::size_t count = 0;
  while (std::getline(in, line)) ++count;
  EXPECT_EQ(count, Log::kKeptLines + 10) << "the file keeps everything";
}

TEST(Log, UnwritableFileIsRefused) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "plain-file") << "not a folder";
  Log log;
  log.setEchoToStderr(false);
  // A plain file stands where the parent folder would have to be, so that folder cannot be made.
  EXPECT_FALSE(log.openFile((dir.path() / "plain-file" / "game.log").string()));
}

TEST(Log, MakesItsFolderAndStartsAgainPastTheCap) {
  testing::TempDir dir;
  const std::filesystem::path file = dir.path() / "state" / "pelloran" / "game.log";
  {
    Log log;
    log.setEchoToStderr(false);
    ASSERT_TRUE(log.openFile(file.string()));
    log.line("first session");
  }
  // One byte past the cap: the next openFile moves this content to ".old" and starts an empty log.
  std::filesystem::resize_file(file, Log::kMaxFileBytes + 1);
  {
    Log log;
    log.setEchoToStderr(false);
    ASSERT_TRUE(log.openFile(file.string()));
    log.line("second session");
  }
  std::ifstream in(file);
  std::string only;
  std::getline(in, only);
  EXPECT_EQ(only, "second session");
  EXPECT_EQ(std::filesystem::file_size(file.string() + ".old"), Log::kMaxFileBytes + 1);
}

}  // namespace
}  // namespace pelloran
