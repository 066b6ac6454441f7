/*
 * Checks that level stars survive a trip through a JSON progress file and that a bad file changes
 * nothing. Stores are opened in separate folders of one temporary directory, filled by key, and
 * then exported, imported and read back. An import merges by keeping the higher star count, and it
 * is all or nothing: one bad entry rejects the whole document. Failures come back as false with a
 * text in the caller's error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/core/levels.h"
#include "game/core/progress_file.h"
#include "tests/support/headless_engine.h"

namespace pelloran {
namespace {

class ProgressFile : public ::testing::Test {
 protected:
  ProgressFile() { log.setEchoToStderr(false); }
  // The name becomes a folder, so one test can hold two independent stores. They are locals of the
  // test body and are therefore closed before dir and log are destroyed.
  std::unique_ptr<KeyValueStore> openStore(const std::string& name) {
    return KeyValueStore::open((dir.path() / name / "prefs.sqlite3").string(), log);
  }
  testing::TempDir dir;
  Log log;
};

TEST_F(ProgressFile, ExportedProgressImportsIntoAnotherStoreWithoutLoweringAnything) {
  auto from = openStore("from");
  from->setInt(levelStarsKey(1), 3);
  from->setInt(levelStarsKey(113), 2);
  from->setInt(levelStarsKey(25), 1);
  from->setInt(kSoundKey, 1);
  const std::string file = (dir.path() / "progress.json").string();
  std::string error;
  ASSERT_TRUE(exportProgressFile(file, *from, error)) << error;

  auto to = openStore("to");
  // Level 1 is lower here than in the file and level 113 higher, so the merge is tried both ways:
  // 1 and 3 give 3, 3 and 2 give 3.
  to->setInt(levelStarsKey(1), 1);
  to->setInt(levelStarsKey(113), 3);
  ASSERT_TRUE(importProgressFile(file, *to, error)) << error;
  EXPECT_EQ(to->getInt(levelStarsKey(1)), 3);
  EXPECT_EQ(to->getInt(levelStarsKey(113)), 3) << "never lowered";
  EXPECT_EQ(to->getInt(levelStarsKey(25)), 1);
  EXPECT_FALSE(to->hasKey(levelStarsKey(2)));
  EXPECT_FALSE(to->hasKey(kSoundKey)) << "settings are not progress";
  const std::string exported = exportProgress(*to);
  for (const char* line : {"\"1\": 3", "\"113\": 3", "\"25\": 1", "\"progress\": 1"})
    EXPECT_NE(exported.find(line), std::string::npos) << exported;
}

TEST_F(ProgressFile, RefusedDocumentsStoreNothingAndNameTheKey) {
  // Most star cases put a valid "1": 3 before the bad entry, so storing while still reading would
  // leave level 1 behind. "01" and " 2" would pass a lenient number parser, and 4294967299 is 2^32
  // + 3, which cut to 32 bits would look like a valid 3.
  const std::pair<std::string, const char*> cases[] = {
      {"not json", "parse error"},
      {"[1]", "not a JSON object"},
      {R"({"progress": 1, "stars": {}, "coins": 9})", "unknown key 'coins'"},
      {R"({"stars": {"1": 3}})", "\"progress\": is missing"},
      {R"({"progress": 2, "stars": {"1": 3}})", "\"progress\": the whole number 2 is out of range"},
      {R"({"progress": 1, "stars": [3]})", "\"stars\": expected an object"},
      {R"({"progress": 1, "stars": {"1": 3, "40": 3}})", "\"stars\" > \"40\": not a level"},
      {R"({"progress": 1, "stars": {"1": 3, "01": 3}})", "\"stars\" > \"01\": not a level"},
      {R"({"progress": 1, "stars": {"1": 3, " 2": 3}})", "\"stars\" > \" 2\": not a level"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 4}})", "\"stars\" > \"2\": the whole number 4 is out of range (from 0 to 3)"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 4294967299}})", "\"stars\" > \"2\": the whole number 4294967299"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 2.5}})", "\"stars\" > \"2\": expected a whole number"},
      {R"({"progress": 1, "stars": {"1": 3, "2": 1e400}})", "number overflow"},
      {R"({"progress": 1, "stars": )" + std::string(30000, '[') + std::string(30000, ']') + "}", "nested deeper"},
  };
  // One store serves the whole table, so anything a refused document left behind would also fail
  // the cases after it.
  auto store = openStore("s");
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(importProgress(text, *store, error)) << text.substr(0, 60);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_FALSE(store->hasKey(levelStarsKey(1))) << "a refused document stores nothing: " << text.substr(0, 60);
  }
}

TEST_F(ProgressFile, FilesThatCannotBeReadOrWrittenAreErrors) {
  auto store = openStore("s");
  std::string error;
  EXPECT_FALSE(importProgressFile((dir.path() / "missing.json").string(), *store, error));
  EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
  // Export does not create the missing folder; it reports the failure.
  EXPECT_FALSE(exportProgressFile((dir.path() / "no-folder/progress.json").string(), *store, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace pelloran
