/*
 * Writes files through replaceFile and reads the bytes back. Its result tests false on success and
 * true on failure.
 */
#include "engine/core/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(ReplaceFileTest, ThePartsBecomeTheWholeFileAndAFailureLeavesTheOldOneAndNothingAside) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "kept.txt";
  ASSERT_FALSE(replaceFile(file.string(), {"a long first version", "\n"}));
  // Shorter than the first version, so any leftover tail would show. The explicit length 2 carries
  // the NUL, where a plain literal would stop: 5 + 2 gives the 7 bytes expected.
  ASSERT_FALSE(replaceFile(file.string(), {"short", std::string_view("\0!", 2)}));
  EXPECT_EQ(contents(file), std::string("short\0!", 7));

  // A folder in the way of the rename: the write fails and the folder stays as it was.
  const fs::path blocked = dir.path() / "blocked";
  fs::create_directories(blocked / "inside");
  EXPECT_TRUE(replaceFile(blocked.string(), {"x"}));
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // The two entries are kept.txt and blocked; a temporary file left behind would make a third.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace pelloran
