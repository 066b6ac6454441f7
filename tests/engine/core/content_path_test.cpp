/*
 * Checks which content file names are turned into paths and which are refused with an empty
 * string. The names can come as plain text, so both the spelling and the place that links really
 * lead to have to be inside the content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/content_path.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

TEST(ContentPath, OnlyPlainNamesInsideTheFolderArePaths) {
  const testing::TempDir dir;
  fs::create_directories(dir.path() / "content/pieces");
  // A real file sits just outside the folder, so the refusals below do not hold merely because the
  // target is missing.
  std::ofstream(dir.path() / "secret.json") << "{}";
  const std::string content = (dir.path() / "content").string();
  // None of these files exists: a name is accepted without its file, even in a folder that is not
  // there yet.
  for (const char* good : {"pieces/plank_wood.json", "Crate.json", "a-b_c.1.png", "new/not_there_yet.json"})
    EXPECT_EQ(contentFilePath(content, good), content + "/" + good) << good;
  // The explicit length of 11 keeps the bytes after the embedded null, which a plain literal would
  // drop.
  for (const std::string& bad : {std::string("../secret.json"), std::string("pieces/../../secret.json"),
                                 std::string("/etc/passwd"), std::string("pieces//x.json"), std::string(".hidden"),
                                 std::string("pieces/"), std::string(), std::string("a b.json"),
                                 std::string("x.json\0.png", 11), std::string("pieces\\x.json")})
    EXPECT_EQ(contentFilePath(content, bad), "") << bad;
}

TEST(ContentPath, ALinkLeadingOutOfTheFolderIsRefused) {
  const testing::TempDir dir;
  fs::create_directories(dir.path() / "content");
  fs::create_directories(dir.path() / "outside");
  std::ofstream(dir.path() / "outside/secret.json") << "{}";
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "content/pieces");
  // Leads back to the content folder itself, so following it stays inside.
  fs::create_directory_symlink(".", dir.path() / "content/here");
  const std::string content = (dir.path() / "content").string();
  EXPECT_EQ(contentFilePath(content, "pieces/secret.json"), "");
  EXPECT_EQ(contentFilePath(content, "here/x.json"), content + "/here/x.json") << "a link within the folder is fine";
}

}  // namespace
}  // namespace pelloran
